#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli premiers when the system says no, set up as on a user's system: a file size
limit with SIGXFSZ at its usual action, a save killed (kill -9) or interrupted (SIGINT, SIGTERM,
SIGHUP) midway, a real address-space limit over the reading of a large file, and the messages that
name the file, the cause and what was kept (an unreadable file, a folder where the lock goes,
another machine of the same name, a full memory without a file). The old file always stays byte
for byte, no temporary file or lock outlives the next run, and no status is above 2.

Usage: check_premiers_limits.py MARVOLENTIX_CLI"""
import os
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from cli_checks import Failures, run_premiers
from primes_model import ENV, expected_text, primes_up_to, read_file

NOBODY = 65534
# The large file: the 5 761 455 primes up to 10^8, 52 MB.
LARGE_LIMIT = 100_000_000
LARGE_COUNT = 5_761_455


def as_user_system(file_size=None, address_space=None, unprivileged=False):
    """What the child gets before the tool starts: the signals at their usual action (whatever
    this test inherited), and the limits a user sets with ulimit -f and ulimit -v."""
    def setup():
        for number in (signal.SIGXFSZ, signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE):
            signal.signal(number, signal.SIG_DFL)
        if file_size is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_size, file_size))
        if address_space is not None:
            resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))
        if unprivileged and os.geteuid() == 0:
            os.setgid(NOBODY)
            os.setuid(NOBODY)
    return setup


PRIMES = primes_up_to(2_000_001)


def run(cli, args, timeout=600, **limits):
    return run_premiers(cli, args, timeout, preexec_fn=as_user_system(**limits))


def leftovers(folder, name):
    """The temporaries and the lock of `name` in `folder`."""
    return sorted(n for n in os.listdir(folder) if n.startswith(name + ".tmp-") or n == name + ".lock")


def identity(path):
    info = os.stat(path)
    return info.st_ino, info.st_size, info.st_mtime_ns


def check_file_size_limit(cli, work, check):
    """ulimit -f with SIGXFSZ at its usual action: the write fails as on a full disk."""
    path = os.path.join(work, "limite.txt")
    small = run(cli, ["100", "--fichier", path])
    check(small.returncode == 0, f"small file {small.returncode} {small.stderr!r}")
    old = read_file(path)
    limited = run(cli, ["100000", "--fichier", path], timeout=60, file_size=4096)
    err = limited.stderr.decode()
    check(limited.returncode == 1 and "dépasse la taille permise" in err and path in err
          and "resté tel quel" in err, f"ulimit -f: status {limited.returncode} {err!r}")
    # A run whose file could not keep its primes gives no answer as if it had succeeded.
    check(limited.stdout == b"" and "conservés" not in err, f"ulimit -f: {limited.stdout!r} {err!r}")
    check(read_file(path) == old, "ulimit -f: the old file changed")
    check(leftovers(work, "limite.txt") == [], f"ulimit -f: left {leftovers(work, 'limite.txt')}")


def check_new_file_not_written(cli, work, check):
    """A file that did not exist and could not be written (ulimit -f, a read-only folder): the
    failure is told with its cause, and no old file is said to have stayed as it was."""
    limited_folder = os.path.join(work, "nouveau-limite")
    read_only = os.path.join(work, "nouveau-lecture-seule")
    for folder in (limited_folder, read_only):
        os.mkdir(folder)
    # The unprivileged user runs a copy of the tool beside the folders (see check_messages).
    reachable = os.path.join(work, "marvolentix-cli")
    shutil.copy2(cli, reachable)
    os.chmod(reachable, 0o755)
    os.chmod(work, 0o755)
    os.chmod(read_only, 0o555)
    cases = (("ulimit -f", limited_folder, "dépasse la taille permise", {"file_size": 4096}),
             ("read-only folder", read_only, "accès est refusé", {"unprivileged": True}))
    for what, folder, cause, limits in cases:
        fresh = os.path.join(folder, "nouveau.txt")
        done = run(reachable, ["100000", "--fichier", fresh], timeout=60, **limits)
        err = done.stderr.decode()
        check(done.returncode == 1 and cause in err and fresh in err and "ancien" not in err.lower(),
              f"{what}, new file: status {done.returncode} {err!r}")
        check(os.listdir(folder) == [], f"{what}, new file: left {os.listdir(folder)}")
    os.remove(reachable)
    os.chmod(work, 0o700)


def wait_for_temporary(process, folder, name):
    """Waits until the save's temporary file exists; False when the run ended first."""
    while process.poll() is None:
        if any(n.startswith(name + ".tmp-") for n in os.listdir(folder)):
            return True
        time.sleep(0.001)
    return False


def check_interrupted_saves(cli, work, large, check):
    """A save ended by a signal: SIGINT, SIGTERM and SIGHUP take the temporary and the lock with the tool;
    after kill -9 the next run removes it. The file is whole, old or new, every time."""
    name = os.path.basename(large)
    per_line = 10
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGKILL):
        caught = False
        for _ in range(5):  # a save that ends before it is caught is tried again
            per_line = 7 if per_line == 10 else 10  # another layout: the file is rewritten
            process = subprocess.Popen([cli, "premiers", str(LARGE_LIMIT), "--fichier", large,
                                        "--par-ligne", str(per_line)],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENV,
                                       preexec_fn=as_user_system())
            if wait_for_temporary(process, work, name):
                process.send_signal(number)
                caught = True
            process.communicate(timeout=600)
            if caught:
                break
        check(caught, f"{number.name}: no save was caught midway")
        if not caught:
            continue
        check(process.returncode == -number, f"{number.name}: status {process.returncode}")
        # The temporary and the lock go with the tool (a lock left would look like a running
        # calculation to the window).
        if number != signal.SIGKILL:
            check(leftovers(work, name) == [], f"{number.name}: the tool left {leftovers(work, name)}")
        # The next run, which has nothing to add, takes the dead run's lock and temporaries away;
        # its count is the whole file's (the count is about LIMITE, which the file reaches).
        after = run(cli, [str(LARGE_LIMIT), "--fichier", large])
        check(after.returncode == 0 and after.stdout.decode().startswith(f"{LARGE_COUNT} nombres"),
              f"{number.name}: next run {after.returncode} {after.stdout!r} {after.stderr!r}")
        check(leftovers(work, name) == [], f"{number.name}: left after the next run {leftovers(work, name)}")


def check_address_space_sweep(cli, work, large, check):
    """The large file read under address-space limits from too small to enough: never an abort;
    a refusal is the full memory, said once, with what was read; the file, its lock, unchanged."""
    floor = None
    for megabytes in range(16, 512, 8):
        if run(cli, ["10"], timeout=60, address_space=megabytes << 20).returncode == 0:
            floor = megabytes
            break
    check(floor is not None, "the tool never starts under 512 MB")
    if floor is None:
        return
    name = os.path.basename(large)
    before = identity(large)
    full_seen = whole_seen = False
    for megabytes in range(floor, floor + 320, 8):
        # Up to the file's own limit: the count of a run that read it whole is the file's.
        done = run(cli, [str(LARGE_LIMIT), "--fichier", large], timeout=120, address_space=megabytes << 20)
        err = done.stderr.decode()
        what = f"ulimit -v {megabytes << 10}: status {done.returncode} {err!r}"
        check(done.returncode in (0, 1), what)
        if done.returncode == 1:
            full_seen = True
            check(large in err and "mémoire est pleine" in err and err.count("mémoire") == 1
                  and "endommagé" not in err and "resté tel quel" in err, what)
        elif done.returncode == 0:
            whole_seen = whole_seen or done.stdout.decode().startswith(f"{LARGE_COUNT} nombres")
        check(identity(large) == before, f"ulimit -v {megabytes << 10}: the file changed")
        check(leftovers(work, name) == [], f"ulimit -v {megabytes << 10}: left {leftovers(work, name)}")
    check(full_seen and whole_seen, f"the sweep missed a case: full {full_seen}, whole {whole_seen}")

    # A save under the same limits: written whole, or not at all with the old file kept.
    path = os.path.join(work, "sauvegarde.txt")
    old = expected_text(PRIMES[:25], 10)
    for megabytes in range(floor, floor + 96, 4):
        with open(path, "wb") as f:
            f.write(old)
        done = run(cli, ["2000000", "--fichier", path], timeout=120, address_space=megabytes << 20)
        err = done.stderr.decode()
        what = f"save under ulimit -v {megabytes << 10}: status {done.returncode} {err!r}"
        check(done.returncode in (0, 1), what)
        text = read_file(path)
        count = int(text.split(b"\r\n", 1)[0].split(b" : ")[1])
        check(text == old or text == expected_text(PRIMES[:count], 10), what + " (file neither old nor sound)")
        if done.returncode == 1:
            check("mémoire" in err and (text == old) == ("resté tel quel" in err), what)
            # Cut short or not saved: no answer on the standard output, and the primes found are
            # said to be kept only when the file was written.
            check(done.stdout == b"" and "conservés" not in err
                  and (text != old) == ("sont enregistrés dans" in err), what + f" {done.stdout!r}")

    # Both at once: the memory fills and the file cannot be written. Never "kept" next to "not
    # written", never a count on the standard output.
    for megabytes in range(floor, floor + 96, 8):
        with open(path, "wb") as f:
            f.write(old)
        done = run(cli, ["2000000", "--fichier", path], timeout=120, address_space=megabytes << 20,
                   file_size=4096)
        err = done.stderr.decode()
        what = f"save under ulimit -v {megabytes << 10} -f 4: status {done.returncode} {err!r} {done.stdout!r}"
        check(done.returncode == 1 and done.stdout == b"" and read_file(path) == old
              and "conservés" not in err and "enregistrés" not in err and "resté tel quel" in err, what)
        check(leftovers(work, "sauvegarde.txt") == [], f"{what}: left {leftovers(work, 'sauvegarde.txt')}")

    # Without a file, a full memory keeps nothing: the tool does not say it does (a tool that
    # counts without the table may also just answer).
    alone = run(cli, ["999999999999"], timeout=600, address_space=(floor + 64) << 20)
    err = alone.stderr.decode()
    check(alone.returncode in (0, 1) and (alone.returncode == 0 or "mémoire" in err)
          and "conservés" not in err, f"full memory without a file: {alone.returncode} {err!r}")


def check_messages(cli, work, check):
    """An unreadable file, a folder or a symbolic link in the lock's place, a lock of another machine
    of the same name: each told with the file and what to do, the file untouched."""
    path = os.path.join(work, "messages.txt")
    check(run(cli, ["100", "--fichier", path]).returncode == 0, "messages: first run")
    old = read_file(path)

    os.chmod(work, 0o777)
    os.chmod(path, 0o000)
    # The unprivileged user may not reach the build folder (a clone in a private temporary
    # folder): it runs a copy of the tool beside the file.
    reachable = os.path.join(work, "marvolentix-cli")
    shutil.copy2(cli, reachable)
    os.chmod(reachable, 0o755)
    refused = run(reachable, ["1000", "--fichier", path], unprivileged=True)
    os.remove(reachable)
    err = refused.stderr.decode()
    check(refused.returncode == 1 and path in err and "accès est refusé" in err
          and "--reparer" not in err and "endommagé" not in err, f"mode 000: {refused.returncode} {err!r}")
    os.chmod(path, 0o644)
    os.chmod(work, 0o700)
    for lock in leftovers(work, "messages.txt"):
        os.remove(os.path.join(work, lock))
    check(read_file(path) == old, "mode 000: the file changed")

    lock = path + ".lock"
    os.mkdir(lock)
    folder = run(cli, ["1000", "--fichier", path], timeout=60)
    err = folder.stderr.decode()
    check(folder.returncode == 1 and lock in err and "pas un fichier" in err and "supprimez" in err
          and "quand il sera terminé" not in err, f"folder as lock: {folder.returncode} {err!r}")
    os.rmdir(lock)

    # A symbolic link in the lock's place is never followed nor removed: it is named with what it
    # leads to, and what it leads to stays as it was.
    notes = os.path.join(work, "notes.txt")
    with open(notes, "w") as f:
        f.write("Mes notes importantes\n")
    os.utime(notes, (time.time() - 600, time.time() - 600))
    for name, target in (("link to a file of the user", notes), ("link to /dev/null", "/dev/null"),
                         ("dangling link", os.path.join(work, "absent"))):
        os.symlink(target, lock)
        linked = run(cli, ["1000", "--fichier", path], timeout=60)
        err = linked.stderr.decode()
        check(linked.returncode == 1 and lock in err and target in err and "lien symbolique" in err
              and "supprimez" in err and os.path.islink(lock) and os.readlink(lock) == target,
              f"{name} as lock: {linked.returncode} {err!r}")
        if os.path.lexists(lock):
            os.remove(lock)
    check(read_file(notes) == b"Mes notes importantes\n", "a link as lock: the file it names changed")
    os.remove(notes)

    try:
        with open("/etc/machine-id") as f:
            machine = f.read().strip()
    except OSError:
        machine = ""
    if machine:
        other = "0" * len(machine) if machine != "0" * len(machine) else "1" * len(machine)
        with open(lock, "w") as f:
            f.write(f"{os.getpid()}\nmarvolentix-cli\n{socket.gethostname()}\n{other}\n")
        twin = run(cli, ["1000", "--fichier", path], timeout=60)
        err = twin.stderr.decode()
        check(twin.returncode == 1 and lock in err and "même nom" in err and "supprimez" in err,
              f"same-name machine: {twin.returncode} {err!r}")
        os.remove(lock)
    check(read_file(path) == old, "messages: the file changed")


def main():
    cli = sys.argv[1]
    failures = Failures()
    check = failures.check

    with tempfile.TemporaryDirectory() as work:
        check_file_size_limit(cli, work, check)
        check_new_file_not_written(cli, work, check)
        check_messages(cli, work, check)
        large = os.path.join(work, "grand.txt")
        made = run(cli, [str(LARGE_LIMIT), "--fichier", large])
        check(made.returncode == 0, f"large file {made.returncode} {made.stderr!r}")
        if os.environ.get("MARVO_CLI_SANITIZED"):
            print("address-space sweep skipped: the sanitizer's runtime needs more than any limit")
        else:
            check_address_space_sweep(cli, work, large, check)
        check_interrupted_saves(cli, work, large, check)

    print(f"premiers under limits: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
