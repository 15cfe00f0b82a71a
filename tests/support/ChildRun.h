#pragma once
// Work done in a forked child with limits the test process must not take on itself: a file-size
// limit (RLIMIT_FSIZE) standing for a nearly full disk, or another user's identity.
#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wbtest {

// Runs f in a forked child and returns the text it returned, or one starting with
// "Kindprozess:" when the child did not end normally.
inline std::string inChild(const std::function<std::string()>& f)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "Kindprozess: keine Verbindung";
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return "Kindprozess: nicht gestartet";
    }
    if (pid == 0) {
        ::close(fds[0]);
        const std::string text = f();
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "Kindprozess: beendet mit " + std::to_string(status) + " " + text;
    return text;
}

// f in a child whose files may grow to at most limit bytes: each write beyond fails (EFBIG, the
// signal ignored) as it would on a disk with no space left.
inline std::string underFileSizeLimit(rlim_t limit, const std::function<std::string()>& f)
{
    return inChild([&]() -> std::string {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        return ::setrlimit(RLIMIT_FSIZE, &r) == 0 ? f() : "Kindprozess: keine Grenze";
    });
}

// f in a child running as the user and group uid (the test runs as root, so that another user
// can be played; a non-root test process cannot change and the text says so).
inline std::string asUser(uid_t uid, const std::function<std::string()>& f)
{
    return inChild([&]() -> std::string {
        if (::setgid(gid_t(uid)) != 0 || ::setuid(uid) != 0)
            return "Kindprozess: kein Benutzerwechsel";
        return f();
    });
}

} // namespace wbtest
