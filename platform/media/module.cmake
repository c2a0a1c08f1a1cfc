# platform/media/module.cmake: GStreamer, behind the media detector's frame grab.
pkg_check_modules(MEDIA_GST REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-app-1.0 gstreamer-video-1.0)
target_link_libraries(zplatform PRIVATE PkgConfig::MEDIA_GST)
