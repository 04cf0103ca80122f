/*
 * Opens files through ManagedDocumentWindows on the fixture's manager and checks how they spread
 * over windows when one empty window is already there. Both tests first open that window, which
 * the expectations know as main-1, then make the call inside the fixture's run and compare the
 * returned value with what the fake shell recorded.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/controller/frontend/document/documents.h"
#include "app_desktop_nivra/modules/document_window/manager/managed_document_windows.h"
#include "document_window_fixture.h"

namespace nivra {
namespace {

using document_window::ManagedDocumentWindows;
using testing::DocumentWindowFixture;

TEST(ManagedDocumentWindows, DroppedFilesOpenRealWindows) {
    DocumentWindowFixture fixture;
    fixture.open_empty();
    // Drops what opening the empty window recorded, so the exact request lists below hold only
    // what open_documents caused.
    fixture.shell().clear_requests();
    ManagedDocumentWindows windows(fixture.manager());
    const auto a = fixture.files().write("a.nivra", "# A\n");
    const auto b = fixture.files().write("b.nivra", "# B\n");
    const auto missing = fixture.files().file("missing.nivra");

    // The file that does not exist comes first in the list, yet a.nivra still gets main-1: a
    // failure goes to errors and uses up no window.
    const auto result = fixture.run([&] {
        return windows.open_documents(
            fixture.app(),
            {DocumentActual{Source(source::File{missing}), std::nullopt, std::nullopt},
             DocumentActual{Source(source::File{a}), std::nullopt, std::nullopt},
             DocumentActual{Source(source::File{b}), std::nullopt, std::nullopt}},
            "main-1");
    });
    ASSERT_EQ(result.opened.size(), 2U);
    EXPECT_EQ(result.opened[0].label, "main-1");
    EXPECT_EQ(result.opened[1].label, "main-2");
    ASSERT_EQ(result.errors.size(), 1U);
    EXPECT_EQ(result.errors[0].path, missing);
    EXPECT_EQ(fixture.requests("build_window"), std::vector<std::string>{"build_window main-2"});
    EXPECT_EQ(fixture.requests("focus_window"), std::vector<std::string>{"focus_window main-1"});
}

TEST(ManagedDocumentWindows, LoadAndDisplayAnswersTheFirstOpenedDocument) {
    DocumentWindowFixture fixture;
    fixture.open_empty();
    ManagedDocumentWindows windows(fixture.manager());
    const auto a = fixture.files().write("a.nivra", "# A\n");
    const auto settings = fixture.run([&] {
        // The suffix `:?word` follows the path, but the document must still load and the state
        // must equal a default DocumentViewState.
        return controller::frontend::documents::load_and_display_documents(
            fixture.app(), windows, {a + ":?word"}, "main-1");
    });
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->details.name, "A");
    EXPECT_EQ(settings->state, controller::frontend::records::DocumentViewState{});
    EXPECT_EQ(fixture.shell().window_state("main-1").title, "A");
}

}  // namespace
}  // namespace nivra
