// The start-up documents of a start that is not a first run: the windows they open, the one
// empty window when none opens, the one dialog that lists the failures, and the remembered
// placement fitted to a monitor that exists.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/app/app_utils.h"
#include "setup_fixture.h"
#include "testing/eventually.h"

namespace nivra::configure {
namespace {

using testing::FakeShell;
using testing::SetupFixture;
using testing::titles;

// Recorded as the installed version, this makes a start neither a first run nor a version change,
// so no help document adds a window or a dialog line.
constexpr const char* this_version = "1.0.0-89.89";

TEST(StartupDocumentsTest, WindowsAndTheOneDialog) {
    struct Case {
        const char* name;
        std::vector<std::string> documents;
        std::vector<std::string> titles;
        std::optional<std::string> dialog;
    };
    // Documents that open and documents that fail are handled separately: in the second case "A"
    // gets its window while the missing file goes into the dialog. The last case joins two
    // failures in one dialog, in the order given. Its empty name leaves no trace, neither a window
    // nor a line.
    const std::vector<Case> cases = {
        {"none", {}, {"Nivra (Beta)"}, std::nullopt},
        {"one missing", {"a.nivra", "missing.nivra"}, {"A"}, "Not found: 'missing.nivra'"},
        {"all failing",
         {"missing.nivra", "", "gone.nivra"},
         {"Nivra (Beta)"},
         "Not found: 'missing.nivra'\nNot found: 'gone.nivra'"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetupFixture fixture;
        fixture.installed(this_version);
        fixture.folder().write("a.nivra", "# A\ntext\n");
        auto shell = fixture.start(test.documents);
        if (test.dialog) {
            // The dialog is requested from a task of its own.
            EXPECT_TRUE(testing::eventually([&] {
                shell->pump();
                return !shell->message_dialogs().empty();
            }));
        }
        SetupFixture::stop(*shell);
        EXPECT_EQ(titles(*shell), test.titles);
        std::vector<shell::MessageDialog> dialogs;
        if (test.dialog) {
            dialogs.push_back({shell::MessageKind::error, "Open Documents", *test.dialog});
        }
        // The full list is compared in every case, so the first case also shows that no dialog
        // appears when nothing failed.
        EXPECT_EQ(shell->message_dialogs(), dialogs);
    }
}

shell::Monitor monitor(std::string name, std::int32_t x, std::uint32_t width,
                       std::uint32_t height) {
    return shell::Monitor{std::move(name), {x, 0}, {width, height}, 1.0};
}

// A placement that fits is kept as it is. Otherwise the window is centred on the primary monitor
// and loses its monitor name and its final flag. A 500 × 400 window keeps its size and lands at
// (1920 - 500) / 2 = 710 and (1080 - 400) / 2 = 340. The 3000 × 2000 one falls back to 800 × 600,
// at 560 and 240.
TEST(StartupDocumentsTest, RememberedPlacementIsFittedToAMonitor) {
    struct Case {
        const char* name;
        Window stored;
        Window expected;
    };
    // The primary monitor is the second one: 1920 × 1080 at the origin.
    const std::vector<Case> cases = {
        {"on no monitor", Window{"DP-1", 5000, 5000, 500, 400, true},
         Window{std::nullopt, 710, 340, 500, 400, false}},
        {"larger than its monitor", Window{"DP-1", 10, 10, 3000, 2000, false},
         Window{std::nullopt, 560, 240, 800, 600, false}},
        {"wholly inside", Window{"DP-1", 100, 100, 800, 600, true},
         Window{"DP-1", 100, 100, 800, 600, true}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetupFixture fixture;
        fixture.installed(this_version);
        // The session file has to exist before the start, because the set-up reads the remembered
        // placement from it.
        app::app_utils::write_session_settings(app::app_utils::session_file(fixture.data_folder()),
                                               app::SessionSettings{test.stored, 1.0F});
        // The primary monitor is given by its index, 1, and stands second on purpose. The other
        // one covers x from -1280 to 0, so centring on the first of the list would give other
        // numbers.
        fixture.prepare = [](FakeShell& shell) {
            shell.set_monitors(
                {monitor("HDMI-1", -1280, 1280, 1024), monitor("DP-1", 0, 1920, 1080)}, 1);
        };
        auto shell = fixture.start({});
        SetupFixture::stop(*shell);
        EXPECT_EQ(fixture.components().manager.session_settings().window, test.expected);
    }
}

}  // namespace
}  // namespace nivra::configure
