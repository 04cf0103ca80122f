/*
 * Watches directories through inotify and reports changes, lost watches and failures through two
 * handlers. A reader thread polls the inotify descriptor, splits each read into records and lets
 * handle sort them into events, dropped directories and errors. Events go through the debouncer
 * and arrive on its thread, while the other two are handed over directly on the reader thread, so
 * on_batch can be called from both threads. watch and unwatch run on the caller's thread and share
 * the two directory maps with the reader under mutex_. Destruction wakes the reader through an
 * eventfd and joins it before the debouncer goes.
 */
#include "watcher/inotify_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

#include "watcher/event_conversion.h"

namespace nivra::file_monitor {

namespace {

// IN_ONLYDIR makes adding a watch fail for a path that is not a directory. IN_MOVE_SELF reports a
// move of the watched directory itself, which handle answers by giving up the watch.
constexpr std::uint32_t watch_mask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE |
                                     IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_MOVE_SELF |
                                     IN_ONLYDIR;

// How long the first half of a rename waits for its second half before it counts alone.
constexpr int rename_pairing_ms = 20;

WatcherError os_error(int error_number, const std::filesystem::path& path) {
    // inotify_add_watch reports a used-up watch limit as ENOSPC, the errno otherwise known for a
    // full disk, so it gets its own kind here.
    if (error_number == ENOSPC) {
        return WatcherError{WatcherError::Kind::max_files_watch, {}, {}, {path}};
    }
    return WatcherError{WatcherError::Kind::io, IoError::from_errno(error_number), {}, {path}};
}

WatcherError generic_error(std::string message) {
    return WatcherError{WatcherError::Kind::generic, {}, std::move(message), {}};
}

}  // namespace

std::expected<std::unique_ptr<InotifyWatcher>, FileMonitorStartError> InotifyWatcher::create(
    Debouncer::Clock::duration quiet, Handlers handlers) {
    // Non-blocking, so a read that finds nothing returns EAGAIN and the reader goes back to poll,
    // where it can still be woken.
    UniqueFd inotify_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!inotify_fd.is_open()) {
        return std::unexpected(WatchCreateFailed{IoError::from_errno(errno).to_string()});
    }
    UniqueFd wake_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!wake_fd.is_open()) {
        return std::unexpected(WatchCreateFailed{IoError::from_errno(errno).to_string()});
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<InotifyWatcher>(
        new InotifyWatcher(std::move(inotify_fd), std::move(wake_fd), quiet, std::move(handlers)));
}

InotifyWatcher::InotifyWatcher(UniqueFd inotify_fd, UniqueFd wake_fd,
                               Debouncer::Clock::duration quiet, Handlers handlers)
    : inotify_fd_(std::move(inotify_fd)),
      wake_fd_(std::move(wake_fd)),
      handlers_(std::move(handlers)) {
    // Must exist before the reader starts, because read_loop adds to it. The lambda keeps `this`,
    // so the watcher has to stay at one address, which the unique_ptr from create provides.
    debouncer_ = std::make_unique<Debouncer>(quiet, [this](std::vector<WatchEvent> events) {
        handlers_.on_batch(WatcherBatch(std::move(events)));
    });
    // Started last: the loop uses the descriptors, the handlers and the debouncer from its first
    // round.
    reader_ = std::thread([this] { read_loop(); });
}

InotifyWatcher::~InotifyWatcher() {
    // Any non-zero value makes the eventfd readable, which ends a poll that may otherwise wait
    // without limit.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake_fd_.get(), &one, sizeof one);
    // The reader calls debouncer_->add, so it has to be finished before the debouncer is
    // destroyed. The join also means that a handler running on the reader thread must not destroy
    // the watcher.
    reader_.join();
    debouncer_.reset();
}

std::expected<void, FileMonitorError> InotifyWatcher::watch(
    const std::filesystem::path& directory) {
    // Held across the call so the reader never sees the new watch before it is known.
    std::lock_guard lock(mutex_);
    // For a directory that is already watched the kernel returns the same descriptor, so a
    // repeated call rewrites the same two entries.
    const int wd = ::inotify_add_watch(inotify_fd_.get(), directory.c_str(), watch_mask);
    if (wd < 0) {
        return std::unexpected(to_monitor_error(os_error(errno, directory)));
    }
    // The two maps mirror each other, one for looking up records and one for unwatch, and change
    // together under mutex_.
    directories_[wd] = directory;
    watches_[directory] = wd;
    return {};
}

std::expected<void, FileMonitorError> InotifyWatcher::unwatch(
    const std::filesystem::path& directory) {
    std::lock_guard lock(mutex_);
    const auto entry = watches_.find(directory);
    if (entry == watches_.end()) {
        return std::unexpected(monitor_error::WatchNotFound{directory});
    }
    const int wd = entry->second;
    // Forgotten first: the IN_IGNORED that removing causes is then not taken for a drop.
    watches_.erase(entry);
    directories_.erase(wd);
    if (::inotify_rm_watch(inotify_fd_.get(), wd) < 0) {
        const int error_number = errno;
        // EINVAL means the kernel no longer knows the descriptor, so the watch had already ended
        // on its own.
        if (error_number == EINVAL) {
            return std::unexpected(monitor_error::WatchNotFound{directory});
        }
        return std::unexpected(to_monitor_error(os_error(error_number, directory)));
    }
    return {};
}

std::optional<std::filesystem::path> InotifyWatcher::directory_of(int wd, bool forget) {
    std::lock_guard lock(mutex_);
    const auto entry = directories_.find(wd);
    if (entry == directories_.end()) {
        return std::nullopt;
    }
    // Copied, because the entry may be erased below and the caller uses the path after the lock is
    // released.
    std::filesystem::path directory = entry->second;
    if (forget) {
        watches_.erase(directory);
        directories_.erase(entry);
    }
    return directory;
}

void InotifyWatcher::handle(const inotify_event& event, std::optional<PendingMove>& pending,
                            ReadResult& out) {
    // The kernel gives both halves of one rename the same cookie, which ties the new name to the
    // old one.
    const bool completes_move =
        pending && (event.mask & IN_MOVED_TO) != 0 && event.cookie == pending->cookie;
    // Whatever else comes next settles the held half as a lone one, and it goes out first to keep
    // the order. With a move-from of cookie 7 held, a create record yields modify_name_from and
    // then create.
    if (pending && !completes_move) {
        out.events.push_back({WatchEventKind::modify_name_from, {std::move(pending->path)}});
        pending.reset();
    }
    // Checked before any lookup: an overflow record belongs to no watch and carries descriptor -1.
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
        out.errors.push_back(generic_error("event queue overflowed, events were lost"));
        return;
    }
    if ((event.mask & IN_IGNORED) != 0) {
        // Still known only when the kernel ended the watch (its directory was deleted).
        if (auto directory = directory_of(event.wd, true)) {
            out.dropped.push_back(std::move(*directory));
        }
        return;
    }
    // Records without a name are about the watched directory itself, not about an entry in it.
    if (event.len == 0) {
        // The watched directory itself moved: its path no longer names what is watched.
        if ((event.mask & IN_MOVE_SELF) != 0) {
            // Forgetting the watch first means the IN_IGNORED caused by removing it finds no entry
            // and does not report the directory twice.
            if (auto directory = directory_of(event.wd, true)) {
                ::inotify_rm_watch(inotify_fd_.get(), event.wd);
                out.dropped.push_back(std::move(*directory));
            }
        }
        return;
    }
    const auto directory = directory_of(event.wd, false);
    // Records queued before an unwatch can still be read after it; they are discarded here.
    if (!directory) {
        return;
    }
    std::filesystem::path path = *directory / event.name;
    if ((event.mask & IN_MOVED_FROM) != 0) {
        // Nothing is emitted yet. The half stays with read_loop, even across reads, until a
        // matching record, another record or the timeout settles it.
        pending = PendingMove{event.cookie, std::move(path)};
    } else if ((event.mask & IN_MOVED_TO) != 0) {
        if (completes_move) {
            // Old name first, then new: convert_event relies on this order.
            out.events.push_back(
                {WatchEventKind::modify_name_both, {std::move(pending->path), std::move(path)}});
            pending.reset();
        } else {
            out.events.push_back({WatchEventKind::modify_name_to, {std::move(path)}});
        }
    } else if ((event.mask & IN_CREATE) != 0) {
        out.events.push_back({WatchEventKind::create, {std::move(path)}});
    } else if ((event.mask & IN_DELETE) != 0) {
        out.events.push_back({WatchEventKind::remove, {std::move(path)}});
    } else if ((event.mask & (IN_MODIFY | IN_CLOSE_WRITE)) != 0) {
        out.events.push_back({WatchEventKind::modify_data, {std::move(path)}});
    } else if ((event.mask & IN_ATTRIB) != 0) {
        out.events.push_back({WatchEventKind::modify_metadata, {std::move(path)}});
    }
}

void InotifyWatcher::read_loop() {
    alignas(inotify_event) char buffer[64 * 1024];
    std::optional<PendingMove> pending;
    while (true) {
        pollfd fds[2] = {{inotify_fd_.get(), POLLIN, 0}, {wake_fd_.get(), POLLIN, 0}};
        // Waits without limit unless half a rename is held, so a result of 0 can only occur while
        // `pending` has a value.
        const int ready = ::poll(fds, 2, pending ? rename_pairing_ms : -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            handlers_.on_batch(std::vector<WatcherError>{
                generic_error("poll failed: " + IoError::from_errno(errno).to_string())});
            return;
        }
        // Stopping comes before reading, so records still in the kernel queue and a held half are
        // left undelivered.
        if ((fds[1].revents & POLLIN) != 0) {
            return;
        }
        ReadResult result;
        // The second half did not come in time, so the old name goes out alone. Reading `pending`
        // is valid here because only a held half sets a timeout.
        if (ready == 0) {
            result.events.push_back({WatchEventKind::modify_name_from, {std::move(pending->path)}});
            pending.reset();
        } else {
            const ssize_t length = ::read(inotify_fd_.get(), buffer, sizeof buffer);
            if (length < 0 && (errno == EAGAIN || errno == EINTR)) {
                // Nothing was read. A held half stays held, and the next poll gives it a fresh
                // wait.
                continue;
            }
            if (length <= 0) {
                handlers_.on_batch(std::vector<WatcherError>{
                    generic_error("read failed: " + IoError::from_errno(errno).to_string())});
                return;
            }
            for (ssize_t offset = 0; offset < length;) {
                // The kernel pads every record so the next one is aligned.
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                handle(*event, pending, result);
                // `len` counts the name with its padding, not the text alone. A name of "a.txt" is
                // padded to 16 bytes, which after the 16-byte header puts the next record 32 bytes
                // on.
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        // Only events wait for the quiet time. Dropped directories and errors below skip it, so
        // they can arrive ahead of events from the same read.
        for (auto& event : result.events) {
            debouncer_->add(std::move(event));
        }
        if (!result.dropped.empty()) {
            handlers_.on_dropped(std::move(result.dropped));
        }
        if (!result.errors.empty()) {
            handlers_.on_batch(std::move(result.errors));
        }
    }
}

}  // namespace nivra::file_monitor
