#!/bin/sh
# make-fixtures.sh: rebuilds the small media fixtures of this folder from GStreamer's test
# sources (the packages of scripts/packages.d/engine.txt): a 1 s 320x240 H.264 + AAC clip.
set -e
cd "$(dirname "$0")"
gst-launch-1.0 -q videotestsrc num-buffers=25 pattern=smpte \
  ! video/x-raw,format=I420,width=320,height=240,framerate=25/1 \
  ! x264enc speed-preset=veryfast bitrate=200 ! h264parse ! mp4mux name=m ! filesink location=clip-1s.mp4 \
  audiotestsrc num-buffers=44 samplesperbuffer=1024 ! audio/x-raw,rate=44100,channels=1 \
  ! avenc_aac ! aacparse ! m.
