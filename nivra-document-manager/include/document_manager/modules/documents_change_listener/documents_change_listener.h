#pragma once

#include <cstdint>

namespace nivra {

// Told of every update of a stored document, while the caller of the update holds the
// store's exclusive lock: it must not call the store itself.
class DocumentsChangeListener {
  public:
    virtual ~DocumentsChangeListener() = default;
    virtual void on_change(std::uint64_t id) = 0;
};

}  // namespace nivra
