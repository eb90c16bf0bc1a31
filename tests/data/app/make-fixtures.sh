#!/usr/bin/env bash
# Writes the command line's fixture models: the same standing figure as a Y-up OBJ and a Z-up 3DS.
set -euo pipefail
cd "$(dirname "$0")"
../../../tools/own-model/make_figure.py figure.obj
../../../tools/own-model/make_figure.py figure.3ds
