#!/bin/sh
# Usage: scripts/check-mime-xml.sh FILE.xml   (validates a shared-mime-info package file against the document type
# that the installed shared-mime-info database declares in its own freedesktop.org.xml)
set -eu
XML=${1:?usage: scripts/check-mime-xml.sh FILE.xml}
SYSTEM=/usr/share/mime/packages/freedesktop.org.xml
command -v xmllint >/dev/null 2>&1 || { echo "check-mime-xml: xmllint is missing; install libxml2-utils" >&2; exit 1; }
[ -r "$SYSTEM" ] || { echo "check-mime-xml: $SYSTEM is missing; install shared-mime-info" >&2; exit 1; }

DTD=$(mktemp)
trap 'rm -f "$DTD"' EXIT
# The internal subset of the system file's DOCTYPE is the schema of every package file.
awk '/<!DOCTYPE mime-info \[/ {on=1; sub(/.*<!DOCTYPE mime-info \[/, ""); }
     on && /^\]>/ {exit}
     on {print}' "$SYSTEM" >"$DTD"
grep -q '<!ELEMENT mime-type' "$DTD" || { echo "check-mime-xml: no document type found in $SYSTEM" >&2; exit 1; }
xmllint --noout --dtdvalid "$DTD" "$XML"
echo "check-mime-xml: $XML follows the shared-mime-info document type"
