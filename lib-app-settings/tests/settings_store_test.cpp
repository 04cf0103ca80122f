/*
 * Drives stores built by settings_factory against real files in a temporary folder and compares
 * the returned values, the file's bytes and the captured log messages. Failures come from real
 * conditions: a file where a folder is needed, a removed file, a wrong key, changed bytes or no
 * machine id. Tests that must prove something reached the disk read the file itself or open a
 * second store on the same path, because a store also answers from memory after a failed write.
 */
#include <gtest/gtest.h>

#include <thread>

#include <fmt/format.h>
#include <vector>

#include "app_settings/configure/settings_factory.h"
#include "app_settings/settings/settings.h"
#include "store_fixture.h"
#include "testing/app_info.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

using nlohmann::json;
using testing::LogCapture;
using testing::LogRecord;

// Messages are filtered by this log target, so records written by other code during a capture do
// not affect the comparisons.
constexpr std::string_view settings_target = "app_settings::settings::settings";

using testing::nivra_app;

// A new fixture object is made for each test, so no test sees a file left by another.
class SettingsStoreTest : public ::testing::Test {
  protected:
    SettingsOptions plain_options() const { return SettingsOptions{path, std::nullopt}; }
    // Equal arguments give equal options, so two stores built from separate calls can read each
    // other's file. Passing another key changes nothing but the key text.
    SettingsOptions encrypted_options(std::string key = "key text") const {
        return SettingsOptions{
            path, SettingsEncryption{std::move(key), nivra_app(), {{machine_id_file}}}};
    }
    // A path whose parent folder is a file: every write fails.
    std::string unwritable_path() const { return dir.write("blocker", "") + "/runtime.yaml"; }

    // Must stay the first member: the initializers of the two strings below call it, and members
    // are initialized in declaration order.
    testing::TempDir dir;
    std::string path = dir.file("runtime.yaml");
    std::string machine_id_file = dir.write("machine-id", "5f1e9c0a7d2b4e8c9a3f6b1d2c4e7a90\n");
};

TEST_F(SettingsStoreTest, NeverSetKeyIsNotFoundWithThePath) {
    const auto store = settings_factory::create(plain_options());
    // The error carries the path of the settings file, not the key that was asked for.
    EXPECT_EQ(store->get("updater"), std::unexpected(StoreError::not_found(path)));
    EXPECT_EQ(store->path_str(), path);
    EXPECT_EQ(store->path(), std::filesystem::path(path));
    // Looking up a key leaves the disk alone: no file appears until something is set.
    EXPECT_FALSE(store->exists());
    EXPECT_FALSE(store->is_encrypted());
}

TEST_F(SettingsStoreTest, FileListsKeysInByteOrderAndKeepsTheLastValue) {
    const auto store = settings_factory::create(plain_options());
    ASSERT_TRUE(store->set("updater", {{"skip_version", nullptr}}));
    ASSERT_TRUE(store->set("installed", {{"version", "1.0.0-88.88"}}));
    // Setting a key again replaces its value. The file then holds "installed" once, and ahead of
    // "updater" although that was set first.
    ASSERT_TRUE(store->set("installed", {{"version", "1.0.0-89.89"}}));
    EXPECT_TRUE(store->exists());
    EXPECT_EQ(dir.read("runtime.yaml"),
              "installed:\n"
              "  version: 1.0.0-89.89\n"
              "updater:\n"
              "  skip_version: null\n");
}

TEST_F(SettingsStoreTest, LoadReplacesTheWholeMapOrNothing) {
    // Uses the core directly so that the explicit calls to load below are what brings file changes
    // into memory.
    const auto core = settings_factory::create_core(plain_options());
    ASSERT_TRUE(core->set("a", 1));
    ASSERT_TRUE(core->set("b", 2));

    // Valid YAML, but a sequence instead of a mapping, so the text parses and is still refused as
    // settings.
    dir.write("runtime.yaml", "- a\n- b\n");
    const auto failed = core->load();
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error(),
              StoreError::codec("YAML deserialization failed: expected a mapping at the top "
                                "level, found a sequence"));
    // The refused file left the earlier map untouched.
    EXPECT_EQ(core->get("a"), json(1));

    // The new file has no "a", so a successful load must drop that key as well as change "b" from
    // 2 to 3. Merging the file into the old map would keep "a" at 1.
    dir.write("runtime.yaml", "b: 3\n");
    ASSERT_TRUE(core->load());
    EXPECT_EQ(core->get("a"), std::unexpected(StoreError::not_found(path)));
    EXPECT_EQ(core->get("b"), json(3));

    // A file that has disappeared is reported as an I/O error and does not count as an empty map,
    // so "b" keeps the 3 from the last good load.
    std::filesystem::remove(path);
    const auto missing = core->load();
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(missing.error().is_io());
    EXPECT_EQ(core->get("b"), json(3));
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheValueInMemory) {
    const auto store = settings_factory::create(SettingsOptions{unwritable_path(), std::nullopt});
    const auto written = store->set("updater", {{"skip_version", "1.0.1"}});
    ASSERT_FALSE(written.has_value());
    // The path runs through "blocker", which is a regular file, so the system refuses it for that
    // reason and not for missing permissions.
    EXPECT_EQ(written.error().kind, IoErrorKind::not_a_directory);
    // The caller is told about the failure, yet the new value is already readable from this store.
    EXPECT_EQ(store->get("updater"), json({{"skip_version", "1.0.1"}}));
}

TEST_F(SettingsStoreTest, SetLogsAFailedWriteWithTheValueOfAPlainStore) {
    const auto store = settings_factory::create(SettingsOptions{unwritable_path(), std::nullopt});
    // A first failing write supplies the error text for this path, so the expected message does
    // not hard-code wording that depends on the platform. It runs before the capture starts and so
    // adds no record to it.
    const IoError error = store->set("probe", 0).error();

    LogCapture capture;
    settings::set(
        *store, "updater",
        json{{"previous_check_date", "2025-01-31T09:15:02+01:00"}, {"skip_version", "é"}});
    EXPECT_EQ(capture.messages(settings_target),
              std::vector<std::string>{
                  "Failed to write setting: " + error.to_string() +
                  "\nData: Ok({\"previous_check_date\":\"2025-01-31T09:15:02+01:00\","
                  "\"skip_version\":\"é\"})"});
    // Records of other targets pass at whatever level they have; those of the settings target must
    // be errors.
    for (const LogRecord& record : capture.records()) {
        EXPECT_TRUE(record.target != settings_target || record.level == logging::Level::error);
    }
    // settings::set gives the caller no result, so the log is the sign of the failure while the
    // value stays available in memory.
    EXPECT_EQ(store->get("updater")->at("skip_version"), "é");
}

TEST_F(SettingsStoreTest, SetLogsNoValueOfAnEncryptedStore) {
    auto options = encrypted_options();
    // Just the path changes; the encryption settings stay, so the write fails on the file and not
    // on the key.
    options.path = unwritable_path();
    const auto store = settings_factory::create(options);
    ASSERT_TRUE(store->is_encrypted());
    const IoError error = store->set("probe", 0).error();

    LogCapture capture;
    settings::set(*store, "updater", json{{"skip_version", "secret"}});
    // The message names the key and leaves out the data, so "secret" does not reach the log in
    // plain text.
    EXPECT_EQ(capture.messages(settings_target),
              std::vector<std::string>{"Failed to write setting: " + error.to_string() +
                                       "\nKey: updater"});
}

TEST_F(SettingsStoreTest, SetWritesQuietlyWhenTheFileCanBeWritten) {
    const auto store = settings_factory::create(plain_options());
    LogCapture capture;
    settings::set(*store, "telemetry", json{{"previous_daily_date", nullptr}});
    EXPECT_TRUE(capture.messages(settings_target).empty());
    // An empty log alone could also mean that nothing was attempted, so the file's content
    // confirms the write.
    EXPECT_EQ(dir.read("runtime.yaml"), "telemetry:\n  previous_daily_date: null\n");
}

TEST_F(SettingsStoreTest, ConcurrentSetsKeepEveryKey) {
    // The core alone and the store that callers hold, with its reloads between the sets.
    const std::shared_ptr<SettingsStore> stores[] = {settings_factory::create_core(plain_options()),
                                                     settings_factory::create(plain_options())};
    for (const auto& store : stores) {
        // Clears the file left by the previous round, whose keys have the same names and would
        // otherwise hide lost writes in this one. Removing a file that does not exist is not an
        // error.
        std::filesystem::remove(path);
        constexpr int threads = 8;
        constexpr int keys_per_thread = 25;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // The thread number is captured by value because the loop changes it while workers
            // run. The store can be captured by reference because all workers are joined before
            // the round ends.
            workers.emplace_back([&store, t] {
                for (int k = 0; k < keys_per_thread; ++k) {
                    // Names such as "key-3-7" are unique to one thread and step, so 8 threads with
                    // 25 keys leave 200 entries, and a missing one means that one set overwrote
                    // the work of another.
                    settings::set(*store, fmt::format("key-{}-{}", t, k), k);
                }
            });
        }
        for (auto& worker : workers) {
            worker.join();
        }
        // A new store has nothing in memory from the workers, so it shows what the file really
        // holds.
        const auto reread = settings_factory::create(plain_options());
        for (int t = 0; t < threads; ++t) {
            for (int k = 0; k < keys_per_thread; ++k) {
                EXPECT_EQ(reread->get(fmt::format("key-{}-{}", t, k)), json(k));
            }
        }
    }
}

TEST_F(SettingsStoreTest, EncryptedFileReadsBackOnlyUnchangedAndWithTheSameKey) {
    {
        // The scope destroys the writing store before the file is read, so the later checks depend
        // on the disk alone.
        const auto store = settings_factory::create(encrypted_options());
        ASSERT_TRUE(store->set("installed", {{"version", "1.0.0-89.89"}}));
    }
    const std::string encrypted = dir.read("runtime.yaml");
    // Not even the names of the settings can be read in the file.
    EXPECT_EQ(encrypted.find("version"), std::string::npos);
    EXPECT_EQ(settings_factory::create(encrypted_options())->get("installed"),
              json({{"version", "1.0.0-89.89"}}));

    const auto decrypt_failed = std::unexpected(StoreError::codec("Failed to decrypt data"));
    // The same file and machine id with another key text fail just as altered data does, so the
    // error does not tell the two cases apart.
    EXPECT_EQ(settings_factory::create(encrypted_options("other"))->get("installed"),
              decrypt_failed);
    // Flips the top bit of one byte at a time over the whole file, so no position may be ignored
    // by the check. Each round starts from the intact copy, and a new store has to read the
    // changed file.
    for (std::size_t i = 0; i < encrypted.size(); ++i) {
        std::string changed = encrypted;
        changed[i] = static_cast<char>(changed[i] ^ 0x80);
        dir.write("runtime.yaml", changed);
        EXPECT_EQ(settings_factory::create(encrypted_options())->get("installed"), decrypt_failed)
            << "byte " << i;
    }
}

TEST_F(SettingsStoreTest, EncryptionWithoutAMachineIdRefusesEveryAccess) {
    auto options = encrypted_options();
    // The only source names a file that was never written, so no key can be derived.
    options.encryption->machine_id_sources = {{dir.file("no-machine-id")}};
    const auto store = settings_factory::create(options);
    // The store still reports itself as encrypted and does not fall back to plain text when the
    // key cannot be made.
    EXPECT_TRUE(store->is_encrypted());
    EXPECT_EQ(store->get("installed"),
              std::unexpected(StoreError::codec("Failed to create computer key")));
    // Writing reports the same text as reading, but as an I/O error of kind invalid_data, because
    // set returns IoError and get returns StoreError.
    EXPECT_EQ(
        store->set("installed", 1),
        std::unexpected(IoError::of(IoErrorKind::invalid_data, "Failed to create computer key")));
    // The refused set must not leave a file behind, neither empty nor unencrypted.
    EXPECT_FALSE(store->exists());
}

}  // namespace
}  // namespace nivra
