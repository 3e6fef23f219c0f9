/*
 * Builds small video files for tests by running FFmpeg's encoder and muxer in the process.
 * WriteClip gets each picture from the clip's callback, converts it to the encoder's pixel format,
 * stamps it with its time in milliseconds and hands it to Encode, which moves finished packets
 * into the file. After the last picture the encoder is drained, and only then is the trailer
 * written. Once the encoder exists, the first failure fills an error text that skips the remaining
 * writing but still reaches the cleanup at the end.
 */
#include "tests/formats/videoClips.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <cmath>

namespace lumivane::testing {

namespace {

std::string AvText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Sends one frame (or, with none, the end) and writes what the encoder gives.
int Encode(AVCodecContext* encoder, AVFormatContext* format, AVStream* stream, const AVFrame* frame)
{
    // A null frame starts draining. If sending fails, the loop is skipped and the error is
    // returned once the packet is freed.
    int r = avcodec_send_frame(encoder, frame);
    AVPacket* packet = av_packet_alloc();
    while (r >= 0) {
        r = avcodec_receive_packet(encoder, packet);
        // The encoder wants more input, or is fully drained: both are normal ends, so they count
        // as success.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
            r = 0;
            break;
        }
        if (r < 0)
            break;
        // The muxer may have replaced the stream's time base when the header was written. With
        // 1/16000, a time of 40 ms becomes 640.
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // This takes over the packet's data and leaves the packet blank, so the loop can fill it
        // again.
        r = av_interleaved_write_frame(format, packet);
    }
    av_packet_free(&packet);
    return r;
}

}  // namespace

std::vector<int> EvenTimes(double framesPerSecond, double seconds)
{
    std::vector<int> times;
    // Each time is rounded from its index, not added to the last one, so errors do not pile up: 30
    // a second gives 0, 33, 67, 100.
    for (int i = 0; i < static_cast<int>(std::lround(framesPerSecond * seconds)); ++i)
        times.push_back(static_cast<int>(std::lround(i * 1000.0 / framesPerSecond)));
    return times;
}

std::string WriteClip(const QString& fileName, const Clip& clip)
{
    const QByteArray name = QFile::encodeName(fileName);
    AVFormatContext* format = nullptr;
    int r = avformat_alloc_output_context2(&format, nullptr, clip.container.c_str(), name.constData());
    if (r < 0)
        return "no container " + clip.container + ": " + AvText(r);
    const AVCodec* codec = avcodec_find_encoder_by_name(clip.codec.c_str());
    if (codec == nullptr) {
        avformat_free_context(format);
        return "no encoder " + clip.codec;
    }
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->width = clip.width;
    encoder->height = clip.height;
    encoder->time_base = AVRational{1, 1000};
    encoder->framerate = AVRational{0, 1};
    encoder->pix_fmt = codec->pix_fmts != nullptr ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    if (clip.codec == "mpeg4" || clip.codec == "libx264")
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->gop_size = 12;
    encoder->bit_rate = 2000000;
    // Such containers keep the codec's headers in their own header; the flag has to be set before
    // the encoder is opened.
    if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    std::string error;
    SwsContext* scale = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVDictionary* options = nullptr;
    for (const auto& [key, value] : clip.codecOptions)
        av_dict_set(&options, key.c_str(), value.c_str(), 0);
    // Options the codec did not take stay in the dictionary, so it is freed whether or not opening
    // worked.
    r = avcodec_open2(encoder, codec, &options);
    av_dict_free(&options);
    if (r < 0 || (r = avcodec_parameters_from_context(stream->codecpar, encoder)) < 0) {
        error = "encoder: " + AvText(r);
    } else {
        stream->time_base = encoder->time_base;
        if ((r = avio_open(&format->pb, name.constData(), AVIO_FLAG_WRITE)) < 0 ||
            (r = avformat_write_header(format, nullptr)) < 0)
            error = "header: " + AvText(r);
    }
    frame->format = encoder->pix_fmt;
    frame->width = clip.width;
    frame->height = clip.height;
    if (error.empty() && av_frame_get_buffer(frame, 0) < 0)
        error = "no frame";
    scale = sws_getContext(clip.width, clip.height, AV_PIX_FMT_RGB32, clip.width, clip.height,
                           encoder->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
    for (size_t i = 0; error.empty() && i < clip.times.size(); ++i) {
        const QImage picture = clip.picture(static_cast<int>(i)).convertToFormat(QImage::Format_RGB32);
        // The encoder may still hold the previous picture's buffer; this gives the frame its own
        // copy in that case.
        av_frame_make_writable(frame);
        const uint8_t* planes[1] = {picture.constBits()};
        const int strides[1] = {static_cast<int>(picture.bytesPerLine())};
        // Reads clip.height rows from the picture's memory, so the callback's picture must have
        // the clip's size.
        sws_scale(scale, planes, strides, 0, clip.height, frame->data, frame->linesize);
        frame->pts = clip.times[i];
        // Times 0, 100, 150 with a lastDuration of 40 give durations of 100, 50 and 40.
        const int next = i + 1 < clip.times.size() ? clip.times[i + 1] : clip.times[i] + clip.lastDuration;
        frame->pkt_duration = next - clip.times[i];
        if ((r = Encode(encoder, format, stream, frame)) < 0)
            error = "frame " + std::to_string(i) + ": " + AvText(r);
    }
    // Encoders may hold frames back; draining must come before the trailer or the last pictures
    // would be lost.
    if (error.empty() && (r = Encode(encoder, format, stream, nullptr)) < 0)
        error = "end: " + AvText(r);
    if (error.empty() && (r = av_write_trailer(format)) < 0)
        error = "trailer: " + AvText(r);
    sws_freeContext(scale);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    // Freeing the format context does not close its file, so that is done first.
    if (format->pb != nullptr)
        avio_closep(&format->pb);
    avformat_free_context(format);
    return error;
}

}  // namespace lumivane::testing
