#!/bin/sh
# make-fixtures.sh: rebuilds the small media fixtures of this folder from GStreamer's test
# sources (the packages of scripts/packages.d/engine.txt): a 1 s 320x240 H.264 + AAC clip, a
# clip whose picture size changes and a transport stream whose program map mislabels its AAC.
set -e
cd "$(dirname "$0")"
gst-launch-1.0 -q videotestsrc num-buffers=25 pattern=smpte \
  ! video/x-raw,format=I420,width=320,height=240,framerate=25/1 \
  ! x264enc speed-preset=veryfast bitrate=200 ! h264parse ! mp4mux name=m ! filesink location=clip-1s.mp4 \
  audiotestsrc num-buffers=44 samplesperbuffer=1024 ! audio/x-raw,rate=44100,channels=1 \
  ! avenc_aac ! aacparse ! m.
# A 0.8 s H.264 transport stream whose picture goes from 320x240 to 160x120 half way, as a
# broadcast recording does across a programme change: two streams laid end to end.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 320x240 160x120; do
  gst-launch-1.0 -q videotestsrc num-buffers=10 pattern=smpte \
    ! video/x-raw,format=I420,width=${size%x*},height=${size#*x},framerate=25/1 \
    ! x264enc speed-preset=veryfast bitrate=100 key-int-max=10 ! h264parse config-interval=-1 \
    ! mpegtsmux ! filesink location="$work/$size.ts"
done
cat "$work/320x240.ts" "$work/160x120.ts" > size-change.ts
# A 1 s transport stream of H.264 and AAC whose program map types the AAC as MPEG audio
# (stream type 4), as some muxers write it: the map's entry is changed and its CRC redone.
gst-launch-1.0 -q videotestsrc num-buffers=25 pattern=smpte \
  ! video/x-raw,format=I420,width=320,height=240,framerate=25/1 \
  ! x264enc speed-preset=veryfast bitrate=200 key-int-max=25 ! h264parse config-interval=-1 \
  ! mpegtsmux name=m ! filesink location="$work/aac.ts" \
  audiotestsrc num-buffers=44 samplesperbuffer=1024 ! audio/x-raw,rate=44100,channels=1 \
  ! avenc_aac ! aacparse ! audio/mpeg,stream-format=adts ! m.
python3 - "$work/aac.ts" aac-as-mpeg-audio.ts <<'PY'
import sys
def crc32(data):
    crc = 0xFFFFFFFF
    for b in data:
        crc ^= b << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if crc & 0x80000000 else (crc << 1) & 0xFFFFFFFF
    return crc
d = bytearray(open(sys.argv[1], 'rb').read())
maps = set()
for off in range(0, len(d) - 187, 188):
    if d[off] != 0x47 or not d[off + 1] & 0x40:
        continue
    pid = (d[off + 1] & 0x1F) << 8 | d[off + 2]
    start = off + 5 + d[off + 4] if d[off + 3] & 0x20 else off + 4
    sec = start + 1 + d[start]
    length = (d[sec + 1] & 0x0F) << 8 | d[sec + 2]
    end = sec + 3 + length - 4
    if pid == 0:
        for i in range(sec + 8, end, 4):
            if d[i] << 8 | d[i + 1]:
                maps.add((d[i + 2] & 0x1F) << 8 | d[i + 3])
    elif pid in maps and d[sec] == 0x02:
        i = sec + 12 + ((d[sec + 10] & 0x0F) << 8 | d[sec + 11])
        while i < end:
            if d[i] == 0x0F:
                d[i] = 0x04
            i += 5 + ((d[i + 3] & 0x0F) << 8 | d[i + 4])
        d[end:end + 4] = crc32(d[sec:end]).to_bytes(4, 'big')
open(sys.argv[2], 'wb').write(d)
PY
