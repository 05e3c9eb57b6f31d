#!/bin/sh
# Installs the checkout into a fresh virtual environment with the README's
# command (offline: Debian's setuptools and wheel, no index), checks that
# pip uninstall removes it, and installs it again:
#   install_venv.sh VENV CHECKOUT [BUILD_FOLDER]
# BUILD_FOLDER is where setup.py builds (default the checkout's build-pip/).
set -eu
venv="$1" checkout="$2"
if [ -n "${3:-}" ]; then
  LYR_BUILD_BASE="$3"
  export LYR_BUILD_BASE
fi
rm -rf "$venv"
/usr/bin/python3 -m venv --system-site-packages "$venv"
install() { env -u PIP_FIND_LINKS "$venv/bin/pip" install --no-build-isolation --no-index --quiet "$checkout"; }
install
"$venv/bin/pip" uninstall --yes --quiet lyr
if (cd / && "$venv/bin/python" -c 'import lyr' 2>/dev/null); then
  echo "lyr is still importable after pip uninstall" >&2
  exit 1
fi
if [ -n "$(find "$venv" -path '*site-packages/lyr*' -print -quit)" ]; then
  echo "pip uninstall left files:" >&2
  find "$venv" -path '*site-packages/lyr*' >&2
  exit 1
fi
install
(cd / && "$venv/bin/python" -c 'import importlib.metadata as m, lyr; assert m.version("lyr") == lyr.__version__; print("lyr", lyr.__version__, "in", lyr.__file__)')
