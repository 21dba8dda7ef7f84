# SPDX-License-Identifier: GPL-3.0-or-later
"""A user's limit on the tasks they may create (ulimit -u, RLIMIT_NPROC), as the system applies it:
to an ordinary user (root is not held to it), counting the threads of all the user's processes.
Run as root, the child becomes the user "nobody"; the files it uses are given to it."""
import os
import resource
import shutil

NOBODY = 65534


def user_tasks(uid):
    """The threads of the processes whose real user is `uid`, as the limit counts them."""
    tasks = 0
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/status") as f:
                status = f.read()
        except OSError:
            continue
        fields = dict(line.split(":", 1) for line in status.splitlines() if ":" in line)
        if int(fields["Uid"].split()[0]) == uid:
            tasks += int(fields["Threads"])
    return tasks


def tasks_left(left):
    """For a child's preexec_fn: an ordinary user who may create `left` more tasks."""
    if os.geteuid() == 0:
        os.setgid(NOBODY)
        os.setgroups([])
        os.setuid(NOBODY)
    limit = user_tasks(os.getuid()) + left
    resource.setrlimit(resource.RLIMIT_NPROC, (limit, limit))


def give_to_user(paths, env=None):
    """Run as root, hands `paths` (folders with what they hold) to the user the child becomes, and
    a copy of the X server's key, which only root reads, beside them in env."""
    if os.geteuid() != 0:
        return
    for path in paths:
        os.chown(path, NOBODY, NOBODY)
        for folder, names, files in os.walk(path):
            for name in names + files:
                os.chown(os.path.join(folder, name), NOBODY, NOBODY)
    if env is not None and env.get("XAUTHORITY") and os.path.exists(env["XAUTHORITY"]):
        key = os.path.join(paths[0], ".Xauthority")
        shutil.copy(env["XAUTHORITY"], key)
        os.chown(key, NOBODY, NOBODY)
        env["XAUTHORITY"] = key
