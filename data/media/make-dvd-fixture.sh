#!/bin/sh
# make-dvd-fixture.sh: rebuilds dvd/, a small unencrypted PAL VIDEO_TS folder with two titles
# (the first with two chapters), from ffmpeg's test sources and dvdauthor (Debian packages).
set -e
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 1 2; do
  ffmpeg -v error -f lavfi -i "testsrc=size=720x576:rate=25:duration=4" \
    -f lavfi -i "sine=frequency=$((330 * n)):duration=4" \
    -target pal-dvd -b:v 400k -maxrate 400k -bufsize 224k -b:a 96k -ac 2 "$work/title$n.mpg"
done
cat > "$work/dvd.xml" <<XML
<dvdauthor dest="$work/out">
  <vmgm />
  <titleset>
    <titles>
      <pgc><vob file="$work/title1.mpg" chapters="0,0:02" /></pgc>
      <pgc><vob file="$work/title2.mpg" /></pgc>
    </titles>
  </titleset>
</dvdauthor>
XML
VIDEO_FORMAT=PAL dvdauthor -x "$work/dvd.xml" 2>/dev/null
rm -rf dvd
mkdir -p dvd
cp -r "$work/out/VIDEO_TS" dvd/
