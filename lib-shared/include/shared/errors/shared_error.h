#pragma once

// The general error with fixed display texts.

#include <memory>
#include <string>
#include <string_view>

#include "shared/errors/io_error.h"

namespace YAML {
class Exception;
}

namespace nivra {

// A boxed source error: anything with a display text.
class ErrorSource {
  public:
    virtual ~ErrorSource() = default;
    virtual std::string to_string() const = 0;
};

class SharedError {
  public:
    enum class Kind {
        wrapped,
        message,
        invalid_configuration,
        invalid_value,
        not_found,
        timed_out,
        user_exit
    };

    static SharedError wrapped(std::string message, std::shared_ptr<const ErrorSource> source);
    static SharedError message(std::string text);
    static SharedError invalid_configuration(std::string text);
    static SharedError invalid_value(std::string text);
    static SharedError not_found(std::string detail, std::string name);
    static SharedError timed_out(std::string text);
    static SharedError user_exit();

    // Wrapped with the message "IO Error".
    static SharedError from_io(const IoError& error);
    // Wrapped with the message "YAML Error".
    static SharedError from_yaml(const YAML::Exception& error);

    Kind kind() const noexcept { return kind_; }
    // The error a wrapped error carries; null for the other kinds.
    const ErrorSource* source() const noexcept { return source_.get(); }
    // The display text.
    std::string to_string() const;

  private:
    SharedError(Kind kind, std::string text, std::string name = {},
                std::shared_ptr<const ErrorSource> source = nullptr);
    Kind kind_;
    std::string text_;
    std::string name_;
    std::shared_ptr<const ErrorSource> source_;
};

}  // namespace nivra
