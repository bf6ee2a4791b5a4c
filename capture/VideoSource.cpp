/*
 * Create asks the factory kept here at each call, so SetFactory affects the sources made
 * afterwards, not those already handed out.
 */
#include "capture/VideoSource.h"

#include "capture/CameraVideoSource.h"

namespace {

VideoSource::Factory& factory() {
    static VideoSource::Factory installed;
    return installed;
}

} // namespace

std::unique_ptr<VideoSource> VideoSource::Create() {
    if (factory())
        return factory()();
    return std::make_unique<CameraVideoSource>();
}

void VideoSource::SetFactory(Factory newFactory) {
    factory() = std::move(newFactory);
}
