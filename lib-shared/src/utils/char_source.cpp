/*
 * Reads a text one code point at a time and can copy out what is still unread. The text is only
 * viewed, so it must outlive the source.
 */
#include "shared/utils/char_source.h"

#include "shared/utils/utf8.h"

namespace nivra {

namespace {

class StrCharSource final : public CharSource {
  public:
    explicit StrCharSource(std::string_view text) : text_(text) {}

    std::int32_t next_char() override {
        if (pos_ >= text_.size()) {
            return kEnd;
        }
        // Unsigned, as a signed char of 0x80 or above would be negative and pass the ASCII test
        // below.
        const auto byte = static_cast<unsigned char>(text_[pos_]);
        if (byte < 0x80) {
            ++pos_;
            return byte;
        }
        return static_cast<std::int32_t>(utf8::decode(text_, pos_));
    }

    std::string rest() const override { return std::string(text_.substr(pos_)); }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<CharSource> CharSource::from_str(std::string_view text) {
    return std::make_unique<StrCharSource>(text);
}

}  // namespace nivra
