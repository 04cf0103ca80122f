#pragma once

// The error of the file handle and of the settings store built on it.

#include <exception>
#include <string>
#include <string_view>
#include <variant>

#include "shared/errors/io_error.h"

namespace nivra {

class StoreError {
  public:
    struct Codec {
        std::string text;
        bool operator==(const Codec&) const = default;
    };
    struct NotFound {
        std::string path;
        bool operator==(const NotFound&) const = default;
    };
    using Variant = std::variant<IoError, Codec, NotFound>;

    static StoreError io(IoError error);
    static StoreError codec(std::string text);
    static StoreError not_found(std::string_view path);
    // A stored value that cannot be converted into the record asked for.
    static StoreError from_json(const std::exception& error);

    const Variant& value() const noexcept { return value_; }
    bool is_io() const noexcept { return std::holds_alternative<IoError>(value_); }
    bool is_codec() const noexcept { return std::holds_alternative<Codec>(value_); }
    bool is_not_found() const noexcept { return std::holds_alternative<NotFound>(value_); }

    // Io unchanged; Codec as kind "invalid data" with its text; NotFound as kind
    // "not found" with "file not found: " and the path.
    IoError into_io_error() const;
    std::string to_string() const;
    bool operator==(const StoreError&) const = default;

  private:
    explicit StoreError(Variant value) : value_(std::move(value)) {}
    Variant value_;
};

}  // namespace nivra
