#!/bin/sh
# Writes the Debian changelog from CHANGELOG.md: a stanza for each released
# version, newest first, its entries as items and its date as the stanza's.
# Unreleased changes wait for their release. A date is midnight, but the
# newest version's: on the day of SOURCE_DATE_EPOCH, the release's time,
# and on a later day, the last second of its own: two releases on one day
# must still have dates that increase.
# usage: changelog.sh CHANGELOG.md PACKAGE MAINTAINER
set -eu
awk -v package="$2" -v maintainer="$3" -v released="${SOURCE_DATE_EPOCH:-}" '
	function close_stanza() {
		if (version != "") {
			at = date
			if (stanzas++ == 0) {
				at = "\"" date " 23:59:59\""
				if (released != "") {
					cmd = "date -u +%F -d @" released
					cmd | getline day
					close(cmd)
					if (day == date)
						at = "@" released
				}
			}
			cmd = "date -u -R -d " at
			cmd | getline when
			close(cmd)
			printf "\n -- %s  %s\n\n", maintainer, when
		}
		version = ""
	}
	/^## \[[0-9]/ {
		close_stanza()
		version = $2; gsub(/[][]/, "", version)
		date = $4
		printf "%s (%s) unstable; urgency=medium\n\n", package, version
		next
	}
	/^## / { close_stanza(); next }
	version == "" { next }
	/^- / { printf "  * %s\n", substr($0, 3); next }
	/^  [^ ]/ { printf "    %s\n", substr($0, 3); next }
	END { close_stanza() }
' "$1" | sed '$d'
