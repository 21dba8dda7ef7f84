#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli: output that cannot be written and input that cannot be read are failures,
a line longer than any number is an error line read in bounded memory, "--" ends the options,
usage messages name what was wrong, numbers too large for any floating type are errors, and a
Latin-1 locale reads and writes Latin-1.

Usage: check_streams.py MARVOLENTIX_CLI"""
import os
import resource
import signal
import subprocess
import sys
import tempfile

from cli_checks import ENV, Failures


def run(cli, args, stdin=None, stdout=subprocess.PIPE, input_bytes=None):
    return subprocess.run([cli] + args, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                          input=input_bytes, env=ENV, timeout=120)


def run_huge_line(cli, args, line_bytes, fill, last_line):
    """Runs the tool on a line of `line_bytes` bytes of `fill` without a line end in sight, then
    `last_line`, under a 1 GB address-space limit (ulimit -v), the input streamed as a pipe does."""
    def limited():
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)
        # A sanitizer's runtime reserves terabytes of address space at start: no limit there.
        if not os.environ.get("MARVO_CLI_SANITIZED"):
            resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))

    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        process = subprocess.Popen([cli] + args, stdin=subprocess.PIPE, stdout=out, stderr=err,
                                   env=ENV, preexec_fn=limited)
        piece = fill * (1 << 20)
        try:
            for _ in range(line_bytes >> 20):
                process.stdin.write(piece)
            process.stdin.write(b"\n" + last_line + b"\n")
            process.stdin.close()
        except BrokenPipeError:
            pass
        process.wait(timeout=600)
        out.seek(0)
        err.seek(0)
        return process.returncode, out.read(), err.read()


def main():
    cli = sys.argv[1]
    failures = Failures()
    check = failures.check

    # Output lost on a full device: a message and status 1, for every command and the help.
    if os.path.exists("/dev/full"):
        for args in (["lettres", "12"], ["base", "--de", "10", "--vers", "16", "255"],
                     ["facteurs", "12"], ["premiers", "100"], ["--aide"]):
            with open("/dev/full", "wb") as full:
                done = run(cli, args, stdout=full)
            check(done.returncode == 1 and "sortie standard" in done.stderr.decode(),
                  f"{args} > /dev/full: {done.returncode} {done.stderr!r}")
        with open("/dev/full", "wb") as full:
            usage = run(cli, ["lettres", "--inconnue"], stdout=full)
        check(usage.returncode == 2, f"usage error > /dev/full: {usage.returncode}")

    # The cause is the program's own French, never the C library's English text.
    english = ("No space", "File too large", "Bad file descriptor", "Invalid argument", "Is a directory")
    causes = []
    if os.path.exists("/dev/full"):
        with open("/dev/full", "wb") as full:
            causes.append(("/dev/full", run(cli, ["lettres", "12"], stdout=full), "le disque est plein"))
    # A closed standard output: the descriptor may be taken meanwhile by one the tool opens itself,
    # which refuses the write (EINVAL) instead of EBADF.
    closed = subprocess.run(["bash", "-c", 'exec "$0" lettres 12 >&-', cli], capture_output=True, env=ENV,
                            timeout=60)
    refused = "le fichier ou l'appareil refuse cette écriture"
    causes.append(("closed", closed, refused if refused in closed.stderr.decode()
                   else "la sortie n'est pas ouverte en écriture"))
    with tempfile.TemporaryDirectory() as folder:
        read_only = os.path.join(folder, "read-only.txt")
        open(read_only, "w").close()
        fd = os.open(read_only, os.O_RDONLY)
        try:
            causes.append(("read-only", run(cli, ["lettres", "12"], stdout=fd),
                           "la sortie n'est pas ouverte en écriture"))
        finally:
            os.close(fd)
    with tempfile.TemporaryDirectory() as folder:
        big = os.path.join(folder, "big.txt")
        causes.append(("ulimit -f", subprocess.run(
            ["bash", "-c", 'trap "" XFSZ; ulimit -f 1; seq 1 2000 | "$0" lettres > "$1"', cli, big],
            capture_output=True, env=ENV, timeout=60), "le fichier dépasse la taille permise"))
    for name, done, cause in causes:
        err = done.stderr.decode()
        check(done.returncode == 1 and err.rstrip("\n").endswith(cause)
              and not any(text in err for text in english), f"{name}: {done.returncode} {err!r}")

    # A folder as standard input cannot be read.
    with tempfile.TemporaryDirectory() as folder:
        fd = os.open(folder, os.O_RDONLY)
        try:
            for command in ("lettres", "facteurs"):
                done = run(cli, [command], stdin=fd)
                check(done.returncode == 1 and "entrée standard : c'est un dossier" in done.stderr.decode(),
                      f"{command} < folder: {done.returncode} {done.stderr!r}")
        finally:
            os.close(fd)

    # A line longer than any number (200 MB of NUL bytes, as from /dev/zero, or of figures) is one
    # error line, read in bounded memory under a 1 GB limit; the lines after it are still read.
    for args, fill, last, answer in ((["facteurs"], b"\0", b"12", b"2 x 2 x 3"),
                                     (["facteurs"], b"7", b"13", b"13"),
                                     (["base", "--de", "10", "--vers", "16"], b"1", b"255", b"FF"),
                                     (["lettres"], b" ", b"1", None)):
        status, out, err = run_huge_line(cli, args, 200 << 20, fill, last)
        lines = out.split(b"\n")
        check(status == 1 and len(lines) == 3 and lines[0] == b"#Erreur Nbre !"
              and (answer is None or lines[1] == answer),
              f"{args} on a 200 MB line of {fill!r}: {status} {out[:200]!r} {err[:200]!r}")

    # After "--" everything is an operand, "--aide" too.
    operand = run(cli, ["lettres", "--", "--aide"])
    check(operand.returncode == 1 and operand.stdout == b"#Erreur Nbre !\n",
          f"lettres -- --aide: {operand.returncode} {operand.stdout!r}")
    minus = run(cli, ["lettres", "--", "-5"])
    check(minus.returncode == 1 and minus.stdout.startswith(b"#Erreur Nbre !"), f"lettres -- -5: {minus.stdout!r}")

    # Usage messages in the user's terms: LIMITE is an operand, not an option.
    for args, must, must_not in ((["premiers", "-5"], ["LIMITE", "-5"], ["--LIMITE"]),
                                 (["premiers", "abc"], ["LIMITE", "abc"], ["--LIMITE"]),
                                 (["premiers", "10", "20"], ["LIMITE", "10 20"], []),
                                 (["premiers"], ["LIMITE manquante"], [])):
        done = run(cli, args)
        errors = done.stderr.decode()
        check(done.returncode == 2 and all(m in errors for m in must) and not any(m in errors for m in must_not),
              f"{args}: {done.returncode} {errors!r}")

    # Too large for any floating type is an error, never zero; too small reads as zero.
    for args in (["lettres", "1e4933"], ["lettres", "-1e5000"], ["base", "--de", "10", "--vers", "16", "1e4933"],
                 ["facteurs", "1e4933"]):
        done = run(cli, args)
        check(done.returncode == 1 and done.stdout.startswith(b"#Erreur Nbre !"), f"{args}: {done.stdout!r}")
    tiny = run(cli, ["lettres", "1e-5000"])
    check(tiny.returncode == 0 and tiny.stdout == "zéro euro zéro centime\n".encode(), f"1e-5000: {tiny.stdout!r}")
    ones = run(cli, ["lettres"], input_bytes=b"1" * 10_000_000 + b"\n")
    check(ones.returncode == 1 and ones.stdout == b"#Erreur Nbre !\n", f"ten million ones: {ones.stdout[:80]!r}")

    # In a Latin-1 locale the tool reads its arguments and input and writes its output and
    # messages in Latin-1 (a locale made for the run with localedef, from the locales package).
    with tempfile.TemporaryDirectory() as folder:
        made = subprocess.run(["localedef", "-i", "fr_FR", "-f", "ISO-8859-1",
                               os.path.join(folder, "fr_FR.ISO-8859-1")], capture_output=True)
        check(os.path.isdir(os.path.join(folder, "fr_FR.ISO-8859-1")),
              f"localedef fr_FR.ISO-8859-1: {made.returncode} {made.stderr!r}")
        latin1 = dict(os.environ, LOCPATH=folder, LC_ALL="fr_FR.ISO-8859-1", LANG="fr_FR.ISO-8859-1")

        def run_latin1(args, input_bytes=None):
            argv = [os.fsencode(cli)] + [a if isinstance(a, bytes) else a.encode("latin-1") for a in args]
            return subprocess.run(argv, input=input_bytes, capture_output=True, env=latin1, timeout=120)

        zero = run_latin1(["lettres", "0"])
        check(zero.returncode == 0 and zero.stdout == "zéro euro zéro centime\n".encode("latin-1"),
              f"Latin-1 lettres 0: {zero.stdout!r}")
        currency = run_latin1([b"lettres", b"--devises", "écu,écus,denier,deniers".encode("latin-1")],
                              input_bytes="12,5\n".encode("latin-1"))
        check(currency.returncode == 0 and
              currency.stdout == "douze écus cinquante deniers\n".encode("latin-1"),
              f"Latin-1 --devises: {currency.stdout!r}")
        unknown = run_latin1(["lettres", "--é"])
        check(unknown.returncode == 2 and "Option inconnue : --é".encode("latin-1") in unknown.stderr,
              f"Latin-1 message: {unknown.stderr!r}")
        # The no-break spaces of French typography are Latin-1's own, like its accented letters.
        named = run_latin1(["chiffres", "pommes"])
        check(named.returncode == 1 and
              named.stdout == "«\u00a0pommes\u00a0» n'est pas un nombre écrit en lettres.\n".encode("latin-1"),
              f"Latin-1 chiffres pommes: {named.stdout!r}")

    # The C locale's ASCII is taken as UTF-8: no-break spaces are written as the accents are.
    plain = subprocess.run([cli, "chiffres", "pommes"], capture_output=True, timeout=120,
                           env=dict(os.environ, LC_ALL="C", LANG="C"))
    check(plain.returncode == 1 and
          plain.stdout == "«\u00a0pommes\u00a0» n'est pas un nombre écrit en lettres.\n".encode(),
          f"C locale chiffres pommes: {plain.stdout!r}")

    print(f"streams and arguments: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
