// SPDX-License-Identifier: Apache-2.0
// A step of a test run as an ordinary user. Root reads every file and lists
// every folder, so a test of a file or folder without permissions would pass
// over its subject where CI runs it (as root). Such a step runs in a child
// process that drops to "nobody" first when this process is root; the files
// it needs must be reachable by others (LetOthersIn).
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace ravelin::testsupport {

// Runs `step` in a child process: as "nobody" (group "nogroup", no
// supplementary groups) when this process is root, as this user otherwise.
// Returns the text `step` returned; none when the child could not drop its
// privileges, `step` raised, or the child ended otherwise than normally.
// `step` must not use the test framework's assertions (they would fail in
// the child unseen): it returns what the parent then compares.
inline std::optional<std::string> RunUnprivileged(const std::function<std::string()>& step) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(fds[0]);
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      const group* nogroup = getgrnam("nogroup");
      if (nobody == nullptr || setgroups(0, nullptr) != 0 ||
          setgid(nogroup != nullptr ? nogroup->gr_gid : nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0 ||
          setuid(0) == 0)  // the drop must be for good
        _exit(3);
    }
    std::string text;
    try {
      text = step();
    } catch (...) {
      _exit(4);
    }
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) _exit(5);
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

// The shell words in front of a command that run it as "nobody" when this
// process is root (setpriv of util-linux); empty otherwise.
inline std::string UnprivilegedCommandPrefix() {
  return geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
}

// Lets other users search `folder` (a scratch folder made with mode 0700),
// so that an unprivileged step reaches the files in it.
inline void LetOthersIn(const std::string& folder) {
  std::filesystem::permissions(folder,
                               std::filesystem::perms::group_exec | std::filesystem::perms::others_exec |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                               std::filesystem::perm_options::add);
}

}  // namespace ravelin::testsupport
