#pragma once
// Runs a check as an ordinary user. Root passes every permission test, so checks of write
// protection or of the administrator test need another user: under root the check runs in a
// child process whose effective user and group are "nobody" (65534); under any other user it
// runs here.

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

enum class OrdinaryUserRun
{
    passed,
    failed,
    cannotRun // no such user, or `folder` out of its reach
};

// `check` answers whether it passed. `folder`, when not empty, is handed to the user first so
// that the check may work in it.
inline OrdinaryUserRun runAsOrdinaryUser(const std::function<bool()>& check,
                                         const std::filesystem::path& folder = {})
{
    if (::geteuid() != 0)
        return check() ? OrdinaryUserRun::passed : OrdinaryUserRun::failed;
    constexpr uid_t nobody = 65534;
    constexpr int cannotRun = 77;
    const pid_t child = ::fork();
    if (child < 0)
        return OrdinaryUserRun::cannotRun;
    if (child == 0)
    {
        if ((!folder.empty() && ::chown(folder.c_str(), nobody, nobody) != 0) || ::setegid(nobody) != 0 ||
            ::seteuid(nobody) != 0 || (!folder.empty() && ::access(folder.c_str(), W_OK | X_OK) != 0))
            ::_exit(cannotRun);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return OrdinaryUserRun::failed;
    if (WEXITSTATUS(status) == cannotRun)
        return OrdinaryUserRun::cannotRun;
    return WEXITSTATUS(status) == 0 ? OrdinaryUserRun::passed : OrdinaryUserRun::failed;
}
