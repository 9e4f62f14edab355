#!/bin/sh
# Usage: scripts/make-fuzz-corpus.sh GENERATOR FOLDER
# Writes the patch-file fuzz target's seed corpus afresh: GENERATOR is the make_fuzz_corpus
# program of a fuzz build tree (`make sanitize` builds it), FOLDER where the seeds go.
set -eu
generator=$1
folder=$2
rm -rf "$folder"
mkdir -p "$folder"
QT_QPA_PLATFORM=offscreen "$generator" "$folder"
