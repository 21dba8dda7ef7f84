#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli premiers: the exact primes file text, reading it back, extending from it, the
refusal above the largest limit, files that are never overwritten, and files that are not regular files, in use
by another run, or owned by another user.

Usage: check_premiers.py MARVOLENTIX_CLI [LIMIT]   (LIMIT 100000000 writes the 5 761 455 primes)"""
import os
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import time

from cli_checks import Failures, run_premiers
from primes_model import ENV, count_answer, expected_text, primes_up_to, read_file


def run(cli, args, timeout=600):
    return run_premiers(cli, args, timeout)


def check_file_safety(cli, work, check):
    """Only regular files are read or replaced, a file is rewritten only with news, a file in
    use by another run is left alone, and a rewrite keeps the owner and permissions."""
    text_100 = expected_text(primes_up_to(101), 10)  # the run ends at an odd limit

    def make_fifo(path):
        os.mkfifo(path)

    def make_device(path):
        os.mknod(path, 0o666 | stat.S_IFCHR, os.makedev(1, 3))  # as /dev/null

    def make_link_to_fifo(path):
        os.mkfifo(path + ".fifo")
        os.symlink(path + ".fifo", path)

    def make_dangling_link(path):
        os.symlink(path + ".absent", path)

    for name, make in (("FIFO", make_fifo), ("device", make_device),
                       ("link to a FIFO", make_link_to_fifo), ("link to nothing", make_dangling_link),
                       ("folder", os.mkdir)):
        path = os.path.join(work, name.replace(" ", "_"))
        try:
            make(path)
        except PermissionError:
            continue
        before = os.lstat(path)
        try:
            refused = run(cli, ["100", "--fichier", path], timeout=20)
        except subprocess.TimeoutExpired:
            check(False, f"{name}: the run blocked")
            continue
        after = os.lstat(path)
        check(refused.returncode == 1 and "pas un fichier ordinaire" in refused.stderr.decode()
              and path in refused.stderr.decode(), f"{name}: {refused.returncode} {refused.stderr!r}")
        check(stat.S_IFMT(after.st_mode) == stat.S_IFMT(before.st_mode) and after.st_ino == before.st_ino,
              f"{name} replaced")

    # A link to a regular file: the target is written, the link stays.
    target = os.path.join(work, "target.txt")
    link = os.path.join(work, "link.txt")
    os.symlink(target, link)
    with open(target, "wb"):
        pass
    linked = run(cli, ["100", "--fichier", link])
    check(linked.returncode == 0 and os.path.islink(link), f"link to a file {linked.stderr!r}")
    with open(target, "rb") as f:
        check(f.read() == text_100, "link target not written")

    # A link to the user's notes: refused, the notes untouched, nothing kept beside them.
    notes = os.path.join(work, "notes.txt")
    notes_link = os.path.join(work, "lien.txt")
    with open(notes, "wb") as f:
        f.write("Mes notes importantes\n".encode())
    os.symlink(notes, notes_link)
    names = sorted(os.listdir(work))
    through = run(cli, ["100", "--fichier", notes_link])
    check(through.returncode == 1 and read_file(notes) == "Mes notes importantes\n".encode()
          and sorted(os.listdir(work)) == names, f"link to notes {through.returncode} {through.stderr!r}")
    os.remove(notes_link)
    os.remove(notes)

    # No new prime: the file is not rewritten (same inode, same time); its 4 per line are kept.
    path = os.path.join(work, "four.txt")
    check(run(cli, ["100", "--fichier", path, "--par-ligne", "4"]).returncode == 0, "four per line")
    before = os.stat(path)
    same = run(cli, ["50", "--fichier", path])
    after = os.stat(path)
    check(same.returncode == 0 and (after.st_ino, after.st_mtime_ns) == (before.st_ino, before.st_mtime_ns),
          "a run without news rewrote the file")
    extended = run(cli, ["200", "--fichier", path])
    with open(path, "rb") as f:
        check(extended.returncode == 0 and f.read() == expected_text(primes_up_to(201), 4),
              "extension lost the file's per-line count")

    # Owner, group and permissions of the replaced file are kept (other users' only as root).
    if os.geteuid() == 0:
        os.chown(path, 4242, 4343)
    os.chmod(path, 0o604)
    before = os.stat(path)
    run(cli, ["300", "--fichier", path])
    after = os.stat(path)
    check((after.st_uid, after.st_gid, stat.S_IMODE(after.st_mode))
          == (before.st_uid, before.st_gid, 0o604), "owner or permissions not kept")

    # A live run holds the file's lock: a second one gives up with a clear message.
    holder = subprocess.Popen([cli, "lettres"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, env=ENV)
    try:
        lock = path + ".lock"
        with open(lock, "w") as f:
            f.write(f"{holder.pid}\nmarvolentix-cli\n{socket.gethostname()}\n")
        with open(path, "rb") as f:
            content = f.read()
        busy = run(cli, ["1000", "--fichier", path])
        with open(path, "rb") as f:
            check(busy.returncode == 1 and lock in busy.stderr.decode() and f.read() == content,
                  f"busy file {busy.returncode} {busy.stderr!r}")
    finally:
        holder.stdin.close()
        holder.wait()
    # The lock of a run that is gone is taken over.
    stale = run(cli, ["1000", "--fichier", path])
    with open(path, "rb") as f:
        check(stale.returncode == 0 and f.read() == expected_text(primes_up_to(1001), 4),
              f"stale lock {stale.returncode} {stale.stderr!r}")
    check(not os.path.exists(path + ".lock"), "lock file left behind")

    check_accidents(cli, work, check)


NOBODY = 65534


def as_ordinary_user():
    """The tool runs with an ordinary user's rights, as on a user's system (the user "nobody" when
    this test runs as root)."""
    if os.geteuid() == 0:
        os.setgid(NOBODY)
        os.setuid(NOBODY)


def check_locks_of_other_users(cli, work, check, fresh, path, old):
    """Locks as an ordinary user meets them: an empty one (a crash while it was made) is stale once
    it is old, even when another user made it unreadable; one that holds something this user may
    not read is never taken by its age, and is reported with its path and what to do."""
    # The ordinary user runs a copy of the tool beside the file (the build folder may be private).
    reachable = os.path.join(work, "marvolentix-cli")
    shutil.copy2(cli, reachable)
    os.chmod(reachable, 0o755)
    os.chmod(work, 0o777)
    lock = path + ".lock"

    def as_user(args):
        return subprocess.run([reachable, "premiers"] + args, capture_output=True, env=ENV, timeout=600,
                              preexec_fn=as_ordinary_user)

    def make_lock(content, mode):
        fresh()
        os.chmod(path, 0o666)
        with open(lock, "w") as f:
            f.write(content)
        os.chmod(lock, mode)
        os.utime(lock, (time.time() - 600, time.time() - 600))

    for name, mode in (("empty", 0o644), ("empty read-only", 0o444), ("empty unreadable", 0o000)):
        make_lock("", mode)
        taken = as_user(["1000", "--fichier", path])
        check(taken.returncode == 0 and read_file(path) == expected_text(primes_up_to(1001), 10)
              and not os.path.exists(lock), f"{name} stale lock {taken.returncode} {taken.stderr!r}")

    if os.geteuid() == 0:  # only root can leave a lock that the ordinary user may not read
        make_lock("2147483646\nmarvolentix-cli\n" + socket.gethostname() + "\n", 0o000)
        kept = as_user(["1000", "--fichier", path])
        err = kept.stderr.decode()
        check(kept.returncode == 1 and lock in err and path in err and "supprimez" in err
              and os.path.exists(lock) and read_file(path) == old,
              f"unreadable lock with content {kept.returncode} {err!r}")
        os.remove(lock)

        # Another user's run that is gone left its lock: stale whoever made it. It is taken over where
        # the folder lets this user remove it; in a sticky folder it is reported with its path.
        for name, folder_mode, taken_over in (("shared folder", 0o777, True), ("sticky folder", 0o1777, False)):
            make_lock("2147483646\nmarvolentix-cli\n" + socket.gethostname() + "\n", 0o644)
            os.chmod(work, folder_mode)
            done = as_user(["1000", "--fichier", path])
            err = done.stderr.decode()
            if taken_over:
                check(done.returncode == 0 and read_file(path) == expected_text(primes_up_to(1001), 10)
                      and not os.path.exists(lock), f"dead holder's lock, {name}: {done.returncode} {err!r}")
            else:
                check(done.returncode == 1 and lock in err and path in err and "supprimer ce verrou" in err
                      and os.path.exists(lock) and read_file(path) == old,
                      f"dead holder's lock, {name}: {done.returncode} {err!r}")
                os.remove(lock)
            os.chmod(work, 0o777)
    os.remove(reachable)
    os.chmod(work, 0o700)


def check_accidents(cli, work, check):
    """A full disk, a stale or foreign lock: the old file stays byte for byte and the run says why."""
    path = os.path.join(work, "accidents.txt")
    old = expected_text(primes_up_to(100), 10)  # 25 primes

    def fresh():
        with open(path, "wb") as f:
            f.write(old)

    # Writes beyond a small file size limit fail as on a full disk (SIGXFSZ ignored, inherited).
    fresh()
    full = subprocess.run(["bash", "-c", 'trap "" XFSZ; ulimit -f 1; exec "$0" premiers 10000 --fichier "$1"',
                           cli, path], capture_output=True, env=ENV, timeout=60)
    check(full.returncode == 1 and read_file(path) == old and path in full.stderr.decode()
          and "taille permise" in full.stderr.decode(), f"full disk {full.returncode} {full.stderr!r}")
    check(sorted(os.listdir(work)).count("accidents.txt") == 1
          and not [n for n in os.listdir(work) if n.startswith("accidents.txt.tmp")],
          "temporary file left behind after a failed write")

    check_locks_of_other_users(cli, work, check, fresh, path, old)

    # A lock made on another machine is reported with its path and what to do; nothing is touched.
    fresh()
    lock = path + ".lock"
    with open(lock, "w") as f:
        f.write("4242\nmarvolentix-cli\nune-autre-machine.example\n")
    foreign = run(cli, ["1000", "--fichier", path])
    err = foreign.stderr.decode()
    check(foreign.returncode == 1 and lock in err and "une-autre-machine.example" in err
          and "supprimez" in err and read_file(path) == old, f"foreign lock {foreign.returncode} {err!r}")
    os.remove(lock)

    # The file options need a file.
    for option in (["--par-ligne", "3"], ["--reparer"]):
        refused = run(cli, ["100"] + option)
        check(refused.returncode == 2 and "--fichier" in refused.stderr.decode(),
              f"{option} without --fichier: {refused.returncode} {refused.stderr!r}")


def check_kept_beside(cli, work, check):
    """At the moment of replacing, a file that is no longer the whole primes file its header
    announces (the user wrote notes at its end) is kept beside first, and the run says both counts."""
    path = os.path.join(work, "notes.txt")
    old = expected_text(primes_up_to(100), 10) + "Mes notes importantes\r\n".encode()
    with open(path, "wb") as f:
        f.write(old)
    done = run(cli, ["1000", "--fichier", path])
    err = done.stderr.decode()
    kept = [n for n in os.listdir(work) if n.startswith("notes (ancien, ") and n.endswith(").txt")]
    check(done.returncode == 0 and read_file(path) == expected_text(primes_up_to(1001), 10)
          and len(kept) == 1 and read_file(os.path.join(work, kept[0])) == old
          and "contenait 25 nombres premiers" in err and "en contient 168" in err and kept[0] in err,
          f"notes kept beside {done.returncode} {err!r} {kept}")


def main():
    cli = sys.argv[1]
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    failures = Failures()
    check = failures.check

    primes = primes_up_to(2 * limit + 1)
    first = [p for p in primes if p <= (limit | 1)]
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "premiers.txt")
        done = run(cli, [str(limit), "--fichier", path])
        check(done.returncode == 0, f"first run status {done.returncode}: {done.stderr!r}")
        # The file holds the table (up to the odd number at or above LIMITE); the answer is pi(LIMITE).
        check(done.stdout == count_answer(limit, primes), f"first run line {done.stdout!r}")
        with open(path, "rb") as f:
            check(f.read() == expected_text(first, 10), "file text differs from the expected text")

        # Reading back is the identity: same limit, same file, same line.
        again = run(cli, [str(limit), "--fichier", path, "--par-ligne", "7"])
        check(again.returncode == 0 and again.stdout == done.stdout, f"reload {again.stdout!r} {again.stderr!r}")
        with open(path, "rb") as f:
            check(f.read() == expected_text(first, 7), "reloaded file rewritten with 7 per line differs")

        # A smaller limit counts up to it, however far the file reaches.
        below = run(cli, ["200", "--fichier", path])
        check(below.returncode == 0 and below.stdout == b"46 nombres premiers, le plus grand : 199\n",
              f"count below the file's reach {below.stdout!r}")
        # Below the table's first primes too: the primes <= LIMITE, none below 2. A limit the file
        # reaches leaves it as it was, byte for byte and time (0 never adds "the next prime").
        before = os.stat(path)
        content = read_file(path)
        for small in (0, 1, 2, 3, 4, 6, 8, 9, 10, 0, 0):
            answer = run(cli, [str(small), "--fichier", path])
            check(answer.returncode == 0 and answer.stdout == count_answer(small, primes),
                  f"limit {small} {answer.returncode} {answer.stdout!r} {answer.stderr!r}")
        after = os.stat(path)
        check(read_file(path) == content and (after.st_ino, after.st_mtime_ns) == (before.st_ino, before.st_mtime_ns),
              "a limit below the file's last prime rewrote the file")

        # A larger limit extends what the file holds.
        second = [p for p in primes if p <= ((2 * limit) | 1)]
        more = run(cli, [str(2 * limit), "--fichier", path])
        check(more.stdout == count_answer(2 * limit, primes), f"extension line {more.stdout!r}")
        with open(path, "rb") as f:
            check(f.read() == expected_text(second, 7), "extended file differs (7 per line kept)")

        # Damaged file: the sound prefix is used, the user is told, the file is left untouched;
        # --reparer repairs it and keeps the damaged one beside it.
        damaged_text = b"Nombre de Nombres Premiers : 9\r\n2\t3\t5\t7\t11\t13\t15\t17\t19\r\n"
        with open(path, "wb") as f:
            f.write(damaged_text)
        damaged = run(cli, ["10", "--fichier", path])
        check(damaged.returncode == 1 and "erreur pendant la lecture" in damaged.stderr.decode()
              and "--reparer" in damaged.stderr.decode(),
              f"damaged file {damaged.returncode} {damaged.stderr!r}")
        with open(path, "rb") as f:
            check(f.read() == damaged_text, "damaged file overwritten without --reparer")
        repaired = run(cli, ["10", "--fichier", path, "--reparer"])
        kept = os.path.join(work, "premiers (endommagé).txt")
        check(repaired.returncode == 0 and kept in repaired.stderr.decode(),
              f"repair {repaired.returncode} {repaired.stderr!r}")
        with open(path, "rb") as f:
            check(f.read() == expected_text([2, 3, 5, 7, 11, 13], 10), "damaged file not repaired")
        check(read_file(kept) == damaged_text, "damaged file not kept beside")
        if os.path.exists(kept):
            os.remove(kept)

        # Someone else's file is never overwritten.
        for content in (b"2\t3\t4\r\n", b"Liste de courses\r\npain\r\n"):
            with open(path, "wb") as f:
                f.write(content)
            foreign = run(cli, ["100", "--fichier", path])
            with open(path, "rb") as f:
                check(foreign.returncode == 1 and f.read() == content, f"foreign file {content!r} touched")
            # The message names the file it speaks of.
            check(foreign.stdout == b"" and foreign.stderr.decode() ==
                  f"Le fichier « {path} » ne contient pas de nombres premiers : il n'est pas modifié.\n",
                  f"foreign file {content!r}: {foreign.stderr!r}")

        # Above the largest limit: a sentence that says so, nothing written.
        os.remove(path)
        refused = run(cli, ["1000000000000", "--fichier", path])
        check(refused.returncode == 1 and refused.stderr.decode() ==
              "1000000000000 dépasse la plus grande limite que prend cette commande : 999999999999.\n"
              and not os.path.exists(path), f"limit above maximum {refused.stderr!r}")

    with tempfile.TemporaryDirectory() as work:
        check_file_safety(cli, work, check)

    print(f"premiers up to {limit}: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
