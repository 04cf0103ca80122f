/*
 * Holds one of three failures, an I/O error, a codec text or a missing path, and can turn each
 * into an IoError, which also supplies the display text.
 */
#include "shared/errors/store_error.h"

namespace nivra {

StoreError StoreError::io(IoError error) {
    return StoreError(std::move(error));
}

StoreError StoreError::codec(std::string text) {
    return StoreError(Codec{std::move(text)});
}

StoreError StoreError::not_found(std::string_view path) {
    return StoreError(NotFound{std::string(path)});
}

StoreError StoreError::from_json(const std::exception& error) {
    return codec(error.what());
}

// std::visit needs an overload for each alternative, so a new one without a conversion fails to
// compile. A missing "a.json" becomes not_found with "file not found: a.json".
IoError StoreError::into_io_error() const {
    struct Convert {
        IoError operator()(const IoError& error) const { return error; }
        IoError operator()(const Codec& codec) const {
            return IoError::of(IoErrorKind::invalid_data, codec.text);
        }
        IoError operator()(const NotFound& missing) const {
            return IoError::of(IoErrorKind::not_found, "file not found: " + missing.path);
        }
    };
    return std::visit(Convert{}, value_);
}

// The converted I/O error keeps the text, so both display alike.
std::string StoreError::to_string() const {
    return into_io_error().message;
}

}  // namespace nivra
