# shellcheck shell=sh
# A minimal chroot of a Debian release, as a tarball kept in the user's
# cache and made from the archive when missing: for the tests that enter
# one, which source this.
# unstable's Release files are short-lived, and a mirror may lag behind; a
# release past its support moves to Debian's archive of old releases.
# chroot_tarball SUITE ARCH PACKAGES [KIND]: prints the tarball's path, or
# fails when neither archive gives the release.
chroot_tarball() {
	cache=${XDG_CACHE_HOME:-$HOME/.cache}/nsnow/chroots
	tarball=$cache/$1-$2${4:+-$4}.tar
	if [ ! -f "$tarball" ]; then
		mkdir -p "$cache"
		for mirror in "" http://archive.debian.org/debian; do
			mmdebstrap --quiet --variant=minbase --include="$3" --architectures="$2" --format=tar \
				--aptopt='Acquire::Check-Valid-Until "false"' "$1" "$tarball.part" \
				${mirror:+"$mirror"} >&2 && mv "$tarball.part" "$tarball" && break
		done
		rm -f "$tarball.part"
	fi
	[ -f "$tarball" ] && echo "$tarball"
}
