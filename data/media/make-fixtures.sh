#!/bin/sh
# make-fixtures.sh: rebuilds the small media fixtures of this folder from GStreamer's test
# sources (the packages of scripts/packages.d/engine.txt): a 1 s 320x240 H.264 + AAC clip and
# a clip whose picture size changes.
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
