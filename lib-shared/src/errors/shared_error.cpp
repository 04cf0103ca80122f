/*
 * Gives callers one error type whose kind decides how its text is worded. The factory functions
 * pick the kind; a wrapped error also holds a shared, read-only source, which is asked for its
 * text only when to_string runs.
 */
#include "shared/errors/shared_error.h"

#include <yaml-cpp/exceptions.h>

namespace nivra {

namespace {

// Yields the message alone; the kind of the IoError does not show in the text.
class IoErrorSource final : public ErrorSource {
  public:
    explicit IoErrorSource(IoError error) : error_(std::move(error)) {}
    std::string to_string() const override { return error_.message; }

  private:
    IoError error_;
};

class YamlErrorSource final : public ErrorSource {
  public:
    explicit YamlErrorSource(const YAML::Exception& error) : error_(error) {}
    std::string to_string() const override { return error_.what(); }

  private:
    // Stored by value, so a derived yaml-cpp exception is cut down to its base. The text sits in
    // the base and survives, even after the caught exception is gone.
    YAML::Exception error_;
};

}  // namespace

SharedError::SharedError(Kind kind, std::string text, std::string name,
                         std::shared_ptr<const ErrorSource> source)
    : kind_(kind), text_(std::move(text)), name_(std::move(name)), source_(std::move(source)) {}

SharedError SharedError::wrapped(std::string message, std::shared_ptr<const ErrorSource> source) {
    return SharedError(Kind::wrapped, std::move(message), {}, std::move(source));
}

SharedError SharedError::message(std::string text) {
    return SharedError(Kind::message, std::move(text));
}

SharedError SharedError::invalid_configuration(std::string text) {
    return SharedError(Kind::invalid_configuration, std::move(text));
}

SharedError SharedError::invalid_value(std::string text) {
    return SharedError(Kind::invalid_value, std::move(text));
}

// The one factory that fills name_: detail "no such theme" and name "dark" print as "Not Found:
// 'dark', no such theme".
SharedError SharedError::not_found(std::string detail, std::string name) {
    return SharedError(Kind::not_found, std::move(detail), std::move(name));
}

SharedError SharedError::timed_out(std::string text) {
    return SharedError(Kind::timed_out, std::move(text));
}

SharedError SharedError::user_exit() {
    return SharedError(Kind::user_exit, {});
}

// Copies the error, so the caller's may go away. It prints as "Error: IO Error - " followed by the
// message.
SharedError SharedError::from_io(const IoError& error) {
    return wrapped("IO Error", std::make_shared<const IoErrorSource>(error));
}

SharedError SharedError::from_yaml(const YAML::Exception& error) {
    return wrapped("YAML Error", std::make_shared<const YamlErrorSource>(error));
}

std::string SharedError::to_string() const {
    switch (kind_) {
        case Kind::wrapped:
            // A wrapped error is never built without a source, but a null one must not crash.
            return "Error: " + text_ + " - " + (source_ ? source_->to_string() : std::string());
        case Kind::message:
            return "Error: " + text_;
        case Kind::invalid_configuration:
            return "Invalid Configuration: " + text_;
        case Kind::invalid_value:
            return "Invalid Value: " + text_;
        case Kind::not_found:
            return "Not Found: '" + name_ + "', " + text_;
        case Kind::timed_out:
            return "Timed Out: " + text_;
        case Kind::user_exit:
            break;
    }
    // Reached for user_exit, which carries no text, and for a value outside the enum.
    return "User exit:";
}

}  // namespace nivra
