#!/bin/sh
# make-dvd-fixture.sh: rebuilds dvd/, a small unencrypted PAL VIDEO_TS folder with two titles
# (the first with two chapters) and a title menu of two buttons side by side, the left playing
# title 1 and the right title 2, from ffmpeg's test sources and dvdauthor (Debian packages).
# The disc starts in title 1; the menu is shown only when asked for.
set -e
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 1 2; do
  ffmpeg -v error -f lavfi -i "testsrc=size=720x576:rate=25:duration=4" \
    -f lavfi -i "sine=frequency=$((330 * n)):duration=4" \
    -target pal-dvd -b:v 400k -maxrate 400k -bufsize 224k -b:a 96k -ac 2 "$work/title$n.mpg"
done
ffmpeg -v error -f lavfi -i "color=c=0x204080:s=720x576:r=25:d=1" -f lavfi -i "anullsrc=r=48000:cl=stereo" \
  -t 1 -target pal-dvd -b:v 400k -maxrate 400k -bufsize 224k -b:a 96k "$work/menu.mpg"
ffmpeg -v error -f lavfi -i "color=c=black@0.0:s=720x576,format=rgba,\
drawbox=x=100:y=200:w=200:h=80:color=white@1.0:t=fill,drawbox=x=420:y=200:w=200:h=80:color=white@1.0:t=fill" \
  -frames:v 1 "$work/buttons.png"
cat > "$work/buttons.xml" <<XML
<subpictures format="PAL"><stream>
  <spu start="00:00:00.00" force="yes" highlight="$work/buttons.png" select="$work/buttons.png">
    <button name="left" x0="100" y0="200" x1="300" y1="280" right="right" />
    <button name="right" x0="420" y0="200" x1="620" y1="280" left="left" />
  </spu>
</stream></subpictures>
XML
spumux "$work/buttons.xml" < "$work/menu.mpg" > "$work/menu-buttons.mpg" 2>"$work/spumux.log"
cat > "$work/dvd.xml" <<XML
<dvdauthor dest="$work/out">
  <vmgm>
    <fpc>jump title 1;</fpc>
    <menus>
      <pgc entry="title">
        <button name="left">jump title 1;</button>
        <button name="right">jump title 2;</button>
        <vob file="$work/menu-buttons.mpg" pause="inf" />
      </pgc>
    </menus>
  </vmgm>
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
