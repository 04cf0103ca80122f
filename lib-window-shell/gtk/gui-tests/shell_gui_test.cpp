// The GTK shell in WebKitGTK under a display: the bridge both ways, the allow-list, the
// content policy with the app and asset schemes, the navigation guard, menus and the
// clipboard. One shell, one loop and one web context for the whole program; every wait is
// bounded by ten seconds.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "testing/temp_dir.h"
#include "window_shell/app_handle.h"
#include "window_shell/asset_scheme.h"
#include "window_shell/gtk_shell.h"
#include "window_shell/json_text.h"

namespace nivra::shell {
namespace {

constexpr auto bound = std::chrono::seconds(10);
// The page in serve puts this text between script tags with nothing around it, and policy lists
// the digest of the same constant. One extra space or line break on either side would change the
// digest, and the script would no longer run.
constexpr const char* hashed_script = "window.hashedRan = true;";

// Gives an empty string when the file cannot be opened, which serve turns into a 404.
std::string read_page(const std::string& name) {
    std::ifstream file(std::filesystem::path(NIVRA_GUI_PAGES) / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Builds the form a policy's 'sha256-...' source needs: base64 over the 32 raw digest bytes, not
// over their hex text.
std::string sha256_base64(std::string_view text) {
    GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
    g_checksum_update(checksum, reinterpret_cast<const guchar*>(text.data()),
                      static_cast<gssize>(text.size()));
    guint8 digest[32];
    // Goes in as the room in the buffer and comes back as the number of bytes written.
    gsize length = sizeof digest;
    g_checksum_get_digest(checksum, digest, &length);
    g_checksum_free(checksum);
    gchar* encoded = g_base64_encode(digest, length);
    std::string result = encoded;
    g_free(encoded);
    return result;
}

std::string png_bytes() {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 4, 4);
    gdk_pixbuf_fill(pixbuf, 0x3366ccff);
    gchar* buffer = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr);
    // Built from pointer and size, because PNG data holds zero bytes that would cut a C string
    // short.
    std::string bytes(buffer, size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

// The policy travels as a response header, so it is in force before the first tag of the body is
// parsed.
SchemeResponse html(std::string body, std::string policy) {
    SchemeResponse response;
    response.content_type = "text/html";
    response.headers.emplace_back("Content-Security-Policy", std::move(policy));
    const auto page = "<!doctype html><html><head><meta charset=\"utf-8\"></head><body>" + body +
                      "</body></html>";
    response.body.assign(page.begin(), page.end());
    return response;
}

// Everything one run of the program shares: the fixture files, a loopback web server, the
// shell and what the pages reported.
class ShellGuiTest : public ::testing::Test {
  protected:
    // The files and the port come before the shell because params() reads both when a page is
    // served.
    static void SetUpTestSuite() {
        files_ = new testing::TempDir();
        png_path_ = files_->write("blue image.png", png_bytes());
        files_->write("notes.txt", "text");
        // A directory with an image's name: the asset URL looks right, yet there is no file behind
        // it to show.
        std::filesystem::create_directory(files_->path() / "folder.png");
        server_ = new httplib::Server();
        server_->Get("/x.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(png_bytes(), "image/png");
        });
        // Binding happens here and not in the thread, so the port is known before any page is
        // built. The thread only runs the accept loop.
        port_ = server_->bind_to_any_port("127.0.0.1");
        server_thread_ = new std::thread([] { server_->listen_after_bind(); });

        GtkShellBuilder builder;
        builder.clipboard().dialogs().opener(false);
        builder.invoke_handler([](Invocation& invocation) { return command(invocation); });
        ShellContext context;
        context.app_name = "Nivra";
        context.serve_app = serve;
        // Only the window label decides; the operation's name is ignored. "policy-nonce" passes
        // through the "policy" prefix, while "settings" matches none and serves as the refused
        // window.
        context.is_allowed = [](std::string_view label, std::string_view) {
            return label.starts_with("main") || label.starts_with("policy") ||
                   label.starts_with("navigate");
        };
        auto built = builder.build(std::move(context));
        ASSERT_TRUE(built) << built.error();
        // Held through a heap pointer so that TearDownTestSuite picks the moment of release, not
        // the destruction of statics at program exit.
        shell_ = new std::shared_ptr<Shell>(std::move(*built));
    }

    static void TearDownTestSuite() {
        delete shell_;
        // Stopping makes listen_after_bind return, which lets the join finish. The server may be
        // deleted only after its thread has left it.
        server_->stop();
        server_thread_->join();
        delete server_thread_;
        delete server_;
        delete files_;
    }

    static Shell& shell() { return **shell_; }

    // A nonce in style-src makes the browser ignore 'unsafe-inline'. Without the argument a style
    // attribute applies; with it the same attribute is refused, since an attribute cannot carry a
    // nonce. Scripts get no 'unsafe-inline' in either case, only the own origin and the one hash.
    static std::string policy(std::string_view style_nonce = {}) {
        std::string style = "style-src 'self' 'unsafe-inline'";
        if (!style_nonce.empty()) {
            style += " 'nonce-" + std::string(style_nonce) + "'";
        }
        return "default-src 'self' ipc: ipc://localhost; img-src 'self' asset: "
               "asset://localhost; script-src 'self' 'sha256-" +
               sha256_base64(hashed_script) + "'; " + style + ";";
    }

    static std::string params() {
        const auto folder = files_->path().string();
        // The JSON library turns a braced list into an object when each element is a pair that
        // starts with a string. So "images" becomes an object with five keys, while "targets",
        // four plain strings, stays an array in this order.
        nlohmann::json value{
            {"images",
             {{"http", "http://127.0.0.1:" + std::to_string(port_) + "/x.png"},
              {"asset", asset_url(png_path_)},
              {"folder", asset_url(folder + "/folder.png")},
              {"text", asset_url(folder + "/notes.txt")},
              {"missing", asset_url(folder + "/missing.png")}}},
            {"targets",
             {"file://" + folder + "/x.html", "http://127.0.0.1:" + std::to_string(port_) + "/",
              "about:blank", "window.open"}}};
        // A block of type application/json is data and is not run, so the script policy does not
        // stop it.
        return "<script type=\"application/json\" id=\"params\">" + to_json_text(value) +
               "</script>";
    }

    // Plays the application's content. The HTML pages are built here, scripts come from the pages
    // folder, and any other path ends in a 404.
    static SchemeResponse serve(std::string_view path) {
        const auto module = [](const char* name) {
            return std::string("<script type=\"module\" src=\"/") + name + "\"></script>";
        };
        if (path == "" || path == "/" || path == "/main" || path == "/index.html") {
            return html(
                "<h1 style=\"color: rgb(30, 60, 140)\">Nivra shell</h1><p>The bridge page.</p>" +
                    module("bridge.js"),
                policy());
        }
        if (path == "/settings.html") {
            return html(module("settings.js"), policy());
        }
        if (path == "/policy.html" || path == "/policy-nonce.html") {
            // One probe for each rule: an inline script whose hash is listed, an inline handler on
            // an image that serve answers with 404, and a style attribute. The image has to fail,
            // or the handler would have no reason to fire.
            const std::string body =
                params() + "<script>" + hashed_script + "</script>" +
                "<img src=\"missing.png\" onerror=\"window.onerrorRan = true\">" +
                "<p id=\"styled\" style=\"color: rgb(1, 2, 3)\">styled</p>" + module("policy.js");
            return html(body, policy(path == "/policy-nonce.html" ? "cGFnZQ==" : ""));
        }
        if (path == "/navigate.html") {
            return html(params() + module("navigate.js"), policy());
        }
        // Takes a single path segment only: "/bridge.js" passes, while "/a/bridge.js" has a second
        // slash and falls through to the 404.
        if (path.ends_with(".js") && path.find('/', 1) == std::string_view::npos) {
            const auto text = read_page(std::string(path.substr(1)));
            if (!text.empty()) {
                SchemeResponse response;
                response.content_type = "text/javascript";
                response.body.assign(text.begin(), text.end());
                return response;
            }
        }
        SchemeResponse missing;
        missing.status = 404;
        return missing;
    }

    // Each branch shows one way an invocation can end: answered at once, rejected, dropped without
    // an answer, or answered later. Returning false says the name is unknown, which the page sees
    // as "Command Nope not found".
    static bool command(Invocation& invocation) {
        const auto& name = invocation.name();
        if (name == "report") {
            const auto arguments = parse_json(invocation.arguments()).value();
            std::lock_guard lock(mutex_);
            // The key is label and name with a space between, such as "main echo". A second report
            // under the same key replaces the first.
            reports_[invocation.label() + " " + arguments.at("name").get<std::string>()] =
                to_json_text(arguments.at("value"));
            invocation.reply().resolve("null");
        } else if (name == "echo") {
            invocation.reply().resolve(invocation.arguments());
        } else if (name == "fail") {
            invocation.reply().reject(nlohmann::json{{"IoError", "x"}});
        } else if (name == "drop") {
            // The local takes the invocation over and dies at the end of this branch with no
            // answer given. The page must still get a rejection, "An internal error occured.", and
            // not wait for ever.
            Invocation dropped = std::move(invocation);
        } else if (name == "later") {
            // The task owns the invocation, because the caller's reference is not good after this
            // function returns. resolve takes JSON text, hence the quotes inside the string.
            shell().runtime().spawn([taken = std::move(invocation)]() mutable {
                taken.reply().resolve("\"from a worker\"");
            });
        } else {
            return false;
        }
        return true;
    }

    // Turns the loop until the page has reported the name; the text, or none after the bound.
    static std::optional<std::string> report(const std::string& key) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            {
                // The lock ends with this block, before the loop turns. command locks the same
                // mutex, so holding it across iterate would deadlock if the command ran on this
                // thread.
                std::lock_guard lock(mutex_);
                if (const auto found = reports_.find(key); found != reports_.end()) {
                    return found->second;
                }
            }
            // Messages from the page arrive through the main loop, so a plain sleep here would
            // wait in vain.
            shell().iterate();
        }
        return std::nullopt;
    }

    static void open(const std::string& label, const std::string& url,
                     std::optional<std::string> init_script = std::nullopt) {
        WindowOptions options;
        options.label = label;
        options.url = url;
        options.title = label;
        options.inner_size = LogicalSize{400, 300};
        options.init_script = std::move(init_script);
        // A failed ASSERT leaves only this helper. The test goes on, and its next report() runs
        // into the time limit.
        ASSERT_TRUE(shell().build_window(options));
        ASSERT_TRUE(shell().show_window(label));
    }

    static inline testing::TempDir* files_ = nullptr;
    static inline std::string png_path_;
    static inline httplib::Server* server_ = nullptr;
    static inline std::thread* server_thread_ = nullptr;
    static inline int port_ = 0;
    static inline std::shared_ptr<Shell>* shell_ = nullptr;
    static inline std::mutex mutex_;
    // Never emptied between tests, so each window needs a label of its own or an old report would
    // answer for a new one.
    static inline std::map<std::string, std::string> reports_;
};

TEST_F(ShellGuiTest, BridgeWorksBothWays) {
    std::vector<std::string> heard;
    // Registered before the window opens, so the page's event cannot come too early to be heard.
    const auto id = shell().listen("main-ready", [&](const PageEvent& event) {
        heard.push_back(event.label + " " + to_json_text(event.payload));
    });
    open("main", "main", "const APP_SETTINGS = {\"debug\": true};");

    struct Expected {
        const char* name;
        const char* value;
    };
    const std::vector<Expected> expected = {
        {"origin", R"({"origin":"nivra-app://localhost","secure":true})"},
        {"shell", R"({"assetBase":"asset://localhost/","platform":"linux"})"},
        {"frozen", "true"},
        {"init", R"({"debug":true})"},
        {"echo", R"({"ok":{"a":1}})"},
        {"fail", R"({"rejected":{"IoError":"x"}})"},
        {"nope", R"({"rejected":"Command Nope not found"})"},
        {"drop", R"({"rejected":"An internal error occured."})"},
        {"later", R"({"ok":"from a worker"})"},
        {"listening", "true"},
    };
    // The order of arrival does not matter, as report() looks each name up in the map. Waiting for
    // "listening" also makes sure the page has its listener before "ping" is emitted below.
    for (const auto& item : expected) {
        EXPECT_EQ(report(std::string("main ") + item.name), item.value) << item.name;
    }
    EXPECT_EQ(heard, std::vector<std::string>{R"(main {"from":"page"})"});
    // The listener holds a reference to the local vector and must be gone before this test
    // returns.
    shell().unlisten(id);

    shell().emit("ping", {{"n", 1}});
    EXPECT_EQ(report("main ping"), R"({"n":1})");
}

TEST_F(ShellGuiTest, AllowListGuardsShellOperationsOnly) {
    open("settings", "settings.html");
    // The window is outside the allow-list, yet the application's own echo command answers. Only
    // the shell's event.listen is refused.
    EXPECT_EQ(report("settings settings-echo"), R"({"ok":{"b":2}})");
    EXPECT_EQ(report("settings settings-listen"),
              R"({"rejected":"Command event.listen not allowed by ACL"})");
}

TEST_F(ShellGuiTest, PolicyAdmitsOnlyWhatItNames) {
    open("policy", "policy.html");
    open("policy-nonce", "policy-nonce.html");
    // The http image fails because img-src names no http source. The folder, the text file and the
    // missing file do match asset:, but give no picture to show.
    const std::string refused_images =
        R"("images":{"asset":true,"folder":false,"http":false,"missing":false,"text":false})";
    // The j delimiter is needed because the text contains a closing parenthesis followed by a
    // quote, which would end a plain raw string early.
    EXPECT_EQ(report("policy policy"),
              R"({"createElementScript":false,"eval":false,"hashedInline":true,)" + refused_images +
                  R"j(,"inlineOnerror":false,"styleAttribute":"rgb(1, 2, 3)"})j");
    // Only the style differs from the page above: the nonce switches 'unsafe-inline' off, so the
    // paragraph keeps the default black instead of rgb(1, 2, 3).
    EXPECT_EQ(report("policy-nonce policy"),
              R"({"createElementScript":false,"eval":false,"hashedInline":true,)" + refused_images +
                  R"j(,"inlineOnerror":false,"styleAttribute":"rgb(0, 0, 0)"})j");
}

TEST_F(ShellGuiTest, NavigationOffTheOriginIsRefused) {
    open("navigate", "navigate.html");
    const std::string here = "\"nivra-app://localhost/navigate.html\"";
    // One entry for each of the four targets in params(), all expected to be the page's own
    // address.
    EXPECT_EQ(report("navigate navigation"),
              "[" + here + "," + here + "," + here + "," + here + "]");
}

TEST_F(ShellGuiTest, ClipboardRoundTrips) {
    ASSERT_TRUE(shell().write_clipboard_text("Ä clipboard text"));
    EXPECT_EQ(shell().read_clipboard_text().value(), "Ä clipboard text");
}

// Needs a display with one 1280x800 screen. The point (100, 100) lies on it, while x = 5000 is
// past the right edge and finds no monitor.
TEST_F(ShellGuiTest, MonitorsAreTheScreen) {
    const auto monitors = shell().available_monitors().value();
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0].size, (PhysicalSize{1280, 800}));
    EXPECT_EQ(shell().primary_monitor().value(), monitors[0]);
    EXPECT_EQ(shell().monitor_from_point(100, 100).value(), monitors[0]);
    EXPECT_EQ(shell().monitor_from_point(5000, 100).value(), std::nullopt);
}

// Last, since the loop's end closes the shell for the rest of the program.
TEST_F(ShellGuiTest, SigtermIsAnExitRequestWithCodeZero) {
    std::vector<std::string> events;
    const int code = shell().run([&](const AppHandle&, const RunEvent& event) {
        events.push_back(event.debug_text());
        if (std::holds_alternative<run_event::Ready>(event.kind)) {
            // Raised from inside the Ready callback, so the signal comes while run() is active and
            // not before.
            std::raise(SIGTERM);
        }
    });
    // The signal must pass through the normal exit events and give code 0, not end the process
    // with the signal's own status.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Ready", "ExitRequested { code: Some(0) }", "Exit"}));
    EXPECT_EQ(shell().read_clipboard_text().error(), "The window shell has closed.");
}

}  // namespace
}  // namespace nivra::shell
