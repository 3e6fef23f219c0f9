/*
 * Reads videos through FFmpeg's libraries and tells a caller the picture shown at evenly spaced
 * times. Video opens the demuxer and decoder over a QIODevice, hands out decoded frames in time
 * order and converts them to 32-bit pixels. Open must have returned an empty string before its
 * other methods are used, since they rely on the stream it picks. ReadVideoSamples holds each
 * frame back until the next one arrives, because that is when it is known which sample times the
 * held frame covers. Errors travel as text in the results.
 */
#include "formats/videoFrames.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <cerrno>
#include <cmath>
#include <memory>
#include <vector>

#include "formats/pictureFiles.h"

namespace lumivane {

namespace {

constexpr int kIoBufferBytes = 64 * 1024;
// Larger pictures than this are refused rather than allocated: 8192 x
// 8192 pixels are beyond 8K video and take 256 MiB at 4 bytes a pixel.
constexpr long long kMaxPixels = 8192LL * 8192;

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// libavformat's read callback. A QIODevice reports its end as 0 bytes, whereas the library expects
// AVERROR_EOF, so the two are translated here.
int ReadFromDevice(void* opaque, uint8_t* buffer, int size)
{
    const qint64 read = static_cast<QIODevice*>(opaque)->read(reinterpret_cast<char*>(buffer), size);
    if (read < 0)
        return AVERROR(EIO);
    return read == 0 ? AVERROR_EOF : static_cast<int>(read);
}

// libavformat's seek callback; gives the new position, or an error when the target is before the
// start or the device refuses. With a file of 1000 bytes, SEEK_END and offset -100 lead to 900.
int64_t SeekInDevice(void* opaque, int64_t offset, int whence)
{
    auto* file = static_cast<QIODevice*>(opaque);
    // With AVSEEK_SIZE the library asks for the length and expects the position to stay where it
    // is.
    if ((whence & AVSEEK_SIZE) != 0)
        return file->size();
    // AVSEEK_FORCE may be combined with the origin; it has to go before the comparisons below, or
    // SEEK_SET would not be recognised.
    whence &= ~AVSEEK_FORCE;
    const qint64 to = whence == SEEK_SET   ? offset
                      : whence == SEEK_CUR ? file->pos() + offset
                                           : file->size() + offset;
    return to >= 0 && file->seek(to) ? to : AVERROR(EINVAL);
}

// A container that names other files or addresses (a playlist, a concat
// list) would make the libraries open them: only the file itself is read.
int RefuseOtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

// An opened file, its video stream and its decoder; freed together.
class Video {
public:
    // The bytes of the file come from `in`, which stays open while this
    // lives; the name only hints at the format.
    Video(QIODevice& in, const QString& name) : in_(in), name_(name)
    {
        // What the libraries would print goes nowhere: the reason a file
        // cannot be read comes back as a result.
        av_log_set_level(AV_LOG_QUIET);
    }
    ~Video()
    {
        // The order matters: closing the format may still use io_, so the I/O context goes last.
        // The buffer is freed through io_ because the library may have replaced the one Open
        // allocated. The calls on the other members accept null, so a half-finished Open is
        // cleaned up here too.
        sws_freeContext(scale_);
        avcodec_free_context(&decoder_);
        avformat_close_input(&format_);
        if (io_ != nullptr) {
            av_freep(&io_->buffer);
            avio_context_free(&io_);
        }
    }
    // A copy would free the same FFmpeg contexts a second time.
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // "" or why the file cannot be read.
    std::string Open()
    {
        // A device that is already open is used as it is; the QFile objects made below arrive
        // closed and are opened here.
        if (!in_.isOpen() && !in_.open(QIODevice::ReadOnly))
            return in_.errorString().toStdString();
        // The buffer must come from av_malloc, because libavformat may free or reallocate it.
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
        io_ = buffer != nullptr
                  ? avio_alloc_context(buffer, kIoBufferBytes, 0, &in_, ReadFromDevice, nullptr, SeekInDevice)
                  : nullptr;
        format_ = avformat_alloc_context();
        if (io_ == nullptr || format_ == nullptr) {
            // Without an I/O context nothing owns the buffer yet, so it is freed here; otherwise
            // the destructor does it.
            if (io_ == nullptr)
                av_free(buffer);
            return "out of memory";
        }
        format_->pb = io_;
        // Marks pb as the caller's, so that closing the format leaves io_ to the destructor.
        format_->flags |= AVFMT_FLAG_CUSTOM_IO;
        format_->io_open = RefuseOtherFiles;
        const QByteArray name = QFile::encodeName(name_);
        if (const int r = avformat_open_input(&format_, name.constData(), nullptr, nullptr); r < 0)
            return AvError(r);  // the context is freed by the call
        if (const int r = avformat_find_stream_info(format_, nullptr); r < 0)
            return AvError(r);
        const AVCodec* codec = nullptr;
        // Also picks the decoder, which lands in codec; a negative result is an error code, not a
        // stream number.
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (stream_ < 0)
            return stream_ == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video"
                                                        : "it holds no video or picture";
        // Checked before a decoder exists. The product is taken in long long, as two large int
        // sides could overflow.
        const AVCodecParameters* parameters = format_->streams[stream_]->codecpar;
        if (parameters->width <= 0 || parameters->height <= 0 ||
            static_cast<long long>(parameters->width) * parameters->height > kMaxPixels)
            return "its pictures are " + std::to_string(parameters->width) + " x " +
                   std::to_string(parameters->height) + " pixels";
        decoder_ = avcodec_alloc_context3(codec);
        if (decoder_ == nullptr)
            return "out of memory";
        if (const int r = avcodec_parameters_to_context(decoder_, parameters); r < 0)
            return AvError(r);
        decoder_->thread_count = 0;  // as many as there are cores
        if (const int r = avcodec_open2(decoder_, codec, nullptr); r < 0)
            return AvError(r);
        return {};
    }

    QSize Size() const
    {
        const AVCodecParameters* p = format_->streams[stream_]->codecpar;
        return {p->width, p->height};
    }

    // Seconds, from the stream if it says, else from the container, else 0. The stream counts in
    // its own time base (150000 ticks of 1/30000 s are 5 s), the container in units of
    // AV_TIME_BASE (5000000 are 5 s).
    double Duration() const
    {
        const AVStream* s = format_->streams[stream_];
        if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
            return static_cast<double>(s->duration) * av_q2d(s->time_base);
        if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
            return static_cast<double>(format_->duration) / AV_TIME_BASE;
        return 0;
    }

    // Every decoded frame in turn, from the key frame before `start` on,
    // with its time from the stream's start; false from `frame` stops.
    std::string Decode(double start, const std::function<bool(AVFrame*, double, double)>& frame)
    {
        const AVStream* s = format_->streams[stream_];
        const double base = av_q2d(s->time_base);
        const int64_t first = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
        if (start > 0) {
            // Seconds become ticks of the stream, moved by its first timestamp: start 2.5 at a
            // time base of 1/1024 with first 100 gives 2560 + 100 = 2660. The backward flag lands
            // on a key frame at or before that, and the flush drops what the decoder held from the
            // old position.
            const auto target = static_cast<int64_t>(start / base) + first;
            // A file that cannot seek is read from its beginning.
            if (av_seek_frame(format_, stream_, target, AVSEEK_FLAG_BACKWARD) >= 0)
                avcodec_flush_buffers(decoder_);
        }
        const std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(),
                                                                    [](AVPacket* p) { av_packet_free(&p); });
        const std::unique_ptr<AVFrame, void (*)(AVFrame*)> decoded(av_frame_alloc(),
                                                                   [](AVFrame* f) { av_frame_free(&f); });
        if (!packet || !decoded)
            return "out of memory";
        // Stands in where a frame lacks a duration or timestamp: 25 frames a second give 0.04 s,
        // which is also the value when the rate is unknown.
        const double frameSeconds = s->avg_frame_rate.num > 0 ? 1 / av_q2d(s->avg_frame_rate) : 0.04;
        // Below 0 so that a first frame at time 0 is not taken as one that goes back.
        double lastTime = -1;
        bool ended = false;
        std::string damage;
        // Hands over the frames the decoder has ready, which may be none or several for one
        // packet. True means go on with the next packet, also after a decoding error, which is
        // noted in damage; false means the callback wants no more.
        const auto receive = [&]() -> bool {
            for (;;) {
                const int r = avcodec_receive_frame(decoder_, decoded.get());
                if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                    return true;
                if (r < 0) {
                    damage = AvError(r);
                    return true;
                }
                const int64_t pts = decoded->best_effort_timestamp;
                double time =
                    pts != AV_NOPTS_VALUE ? static_cast<double>(pts - first) * base : lastTime + frameSeconds;
                // Timestamps that go back are taken as the frame after.
                if (time <= lastTime)
                    time = lastTime + 1e-6;
                const double duration = decoded->pkt_duration > 0
                                            ? static_cast<double>(decoded->pkt_duration) * base
                                            : frameSeconds;
                lastTime = time;
                const bool more = frame(decoded.get(), time, duration);
                // The frame object is reused, so a callback that wants to keep the picture must
                // take its own reference.
                av_frame_unref(decoded.get());
                if (!more)
                    return false;
            }
        };
        while (!ended) {
            const int r = av_read_frame(format_, packet.get());
            if (r < 0) {
                ended = true;
                avcodec_send_packet(decoder_, nullptr);  // drains what the decoder holds
            } else if (packet->stream_index == stream_) {
                if (const int sent = avcodec_send_packet(decoder_, packet.get());
                    sent < 0 && sent != AVERROR(EAGAIN))
                    damage = AvError(sent);
            }
            // The packet object is reused as well; its data are released before the next read.
            av_packet_unref(packet.get());
            if (!receive())
                return {};
        }
        // A packet the decoder cannot take is passed over, as players do;
        // a file of which no frame decodes is refused with its reason.
        if (lastTime < 0)
            return damage.empty() ? "no picture in it could be decoded" : damage;
        return {};
    }

    // The frame in 32-bit ARGB, into pixels.
    bool Convert(const AVFrame* frame, std::vector<uint32_t>& pixels)
    {
        // The context is kept between frames and replaced when the size or pixel format changes.
        // Source and target sizes are equal, so only the pixel format is converted.
        scale_ = sws_getCachedContext(scale_, frame->width, frame->height,
                                      static_cast<AVPixelFormat>(frame->format), frame->width, frame->height,
                                      AV_PIX_FMT_RGB32, SWS_POINT, nullptr, nullptr, nullptr);
        if (scale_ == nullptr)
            return false;
        pixels.resize(static_cast<size_t>(frame->width) * frame->height);
        // One packed plane without padding between rows: a frame 1920 wide has a stride of 7680
        // bytes.
        uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
        int strides[4] = {frame->width * 4, 0, 0, 0};
        return sws_scale(scale_, frame->data, frame->linesize, 0, frame->height, planes, strides) ==
               frame->height;
    }

private:
    // Borrowed: the device must outlive this object, which may open it but does not close it.
    QIODevice& in_;
    QString name_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* decoder_ = nullptr;
    SwsContext* scale_ = nullptr;
    int stream_ = -1;
};

}  // namespace

TVideoInfo ProbeVideo(const QString& fileName)
{
    TVideoInfo info;
    if (const QString problem = InputFileProblem(fileName); !problem.isEmpty()) {
        info.error = problem.toStdString();
        return info;
    }
    // Declared before video, so it is destroyed after it and the callbacks have a device to the
    // last.
    QFile file(fileName);
    Video video(file, fileName);
    info.error = video.Open();
    if (!info.error.empty())
        return info;
    info.size = video.Size();
    info.duration = video.Duration();
    return info;
}

TVideoRead ReadVideoSamples(const QString& fileName, double start, double end, double step,
                            const TVideoSample& sample)
{
    if (const QString problem = InputFileProblem(fileName); !problem.isEmpty()) {
        TVideoRead result;
        result.error = problem.toStdString();
        return result;
    }
    QFile file(fileName);
    return ReadVideoSamples(file, fileName, start, end, step, sample);
}

// Walks frames and sample times together. With start 0, step 0.5 and frames at 0, 0.4 and 1.2, the
// arrival of 0.4 tells time 0 with the first frame, and the arrival of 1.2 tells 0.5 and 1.0 with
// the second. The last frame serves the times until its own duration runs out.
TVideoRead ReadVideoSamples(QIODevice& in, const QString& name, double start, double end, double step,
                            const TVideoSample& sample)
{
    TVideoRead result;
    Video video(in, name);
    result.error = video.Open();
    if (!result.error.empty())
        return result;
    // Written this way round to refuse NaN as well; with a step of 0 the loop in tell would not
    // advance.
    if (!(step > 0)) {
        result.error = "no time between samples";
        return result;
    }
    start = std::max(start, 0.0);
    // The frame shown now, kept until the next one says how long it shows.
    const std::unique_ptr<AVFrame, void (*)(AVFrame*)> shown(av_frame_alloc(),
                                                             [](AVFrame* f) { av_frame_free(&f); });
    if (!shown) {
        result.error = "out of memory";
        return result;
    }
    bool haveShown = false;
    // Whether pixels already hold the shown frame: one that covers several samples is converted
    // once, and one that falls between samples not at all.
    bool converted = false;
    std::vector<uint32_t> pixels;
    std::string failure;
    int k = 0;
    // Multiplied rather than summed, so rounding errors do not pile up over a long video.
    const auto at = [&](int n) { return start + n * step; };
    // Tells the shown frame for every sample time before `until`.
    const auto tell = [&](double until) {
        // Both limits are exclusive: a sample exactly at the next frame's time gets that next
        // frame, and none is told at end itself.
        while (at(k) < until && (end < 0 || at(k) < end)) {
            if (!converted) {
                if (!video.Convert(shown.get(), pixels)) {
                    failure = "its pictures cannot be converted";
                    return false;
                }
                converted = true;
            }
            const TPixels view{pixels.data(), shown->width, shown->height, shown->width};
            // Counted before the call, so the picture at which the caller stops is included.
            ++result.samples;
            if (!sample(view, at(k++))) {
                result.stopped = true;
                return false;
            }
        }
        return true;
    };
    double shownUntil = 0;
    const std::string decoding = video.Decode(start, [&](AVFrame* frame, double time, double duration) {
        // All samples are told, so decoding stops here instead of running to the end of the file.
        if (end >= 0 && at(k) >= end)
            return false;
        // The first frame stands for the time before it too.
        if (haveShown && !tell(time))
            return false;
        // av_frame_ref needs an empty target. It shares the picture's data instead of copying
        // them, and they stay valid after Decode releases its own reference.
        av_frame_unref(shown.get());
        if (av_frame_ref(shown.get(), frame) < 0) {
            failure = "out of memory";
            return false;
        }
        haveShown = true;
        converted = false;
        shownUntil = time + duration;
        return true;
    });
    // No further frame arrives to release the last one, so its duration sets the limit, cut at end
    // if that comes sooner.
    if (decoding.empty() && failure.empty() && !result.stopped && haveShown)
        tell(end >= 0 ? std::min(end, shownUntil) : shownUntil);
    if (!decoding.empty() || !failure.empty()) {
        result.error = !decoding.empty() ? decoding : failure;
        // A failed conversion or lack of memory is reported even when samples were told before it.
        if (result.samples == 0 || !failure.empty())
            return result;
        result.error.clear();
    }
    if (result.samples == 0 && !result.stopped && result.error.empty())
        result.error = start > 0
                           ? "the video ends before " + QString::number(start, 'f', 2).toStdString() + " s"
                           : "it shows no picture";
    // One step past the last told sample: four samples from 0 at step 0.5 end at 2.0.
    result.end = at(k);
    return result;
}

}  // namespace lumivane
