#include "app_desktop_nivra/modules/updater/updater_core.h"

#include "app_desktop_nivra/app_info.h"

namespace nivra::updater::updater_core {

std::string update_prompt_text(std::optional<std::string_view> notes) {
    auto text = "A new update of " + lib::display_title(lib::create_app_info()) +
                " is available. Install the update?";
    if (notes) {
        text += "\n\n";
        text += *notes;
    }
    return text;
}

}  // namespace nivra::updater::updater_core
