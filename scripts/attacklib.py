"""What the attack scripts share: the game binary (built on first use) and the sanitizers' marks."""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_BINARY = os.path.join(ROOT, "build", "tankgame")
SANITIZER = re.compile(rb"AddressSanitizer|UndefinedBehaviorSanitizer|runtime error:|LeakSanitizer")


def game_binary(path, tool):
    """The binary to attack; the default one is built (with its assets) when missing."""
    if path == DEFAULT_BINARY and not os.access(path, os.X_OK):
        print("%s: building %s first" % (tool, path), file=sys.stderr, flush=True)
        subprocess.run([os.path.join(ROOT, "scripts", "setup"), "--if-needed", "--target", "tankgame",
                        os.path.dirname(path)], check=True)
    if not os.access(path, os.X_OK):
        sys.exit("%s: no binary at %s (build it first)" % (tool, path))
    return os.path.abspath(path)
