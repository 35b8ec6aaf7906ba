/*
 * Feeds the samples chunk by chunk through libvorbis, wraps the resulting packets in Ogg pages and
 * appends each page to one byte vector. The three header packets go out first, then audio until
 * the page marked as the last has been written.
 */
#include "tools/sfx/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace sfx {

std::vector<std::uint8_t> encodeOgg(const std::vector<double>& mono, int rate, float quality,
                                    std::string& error) {
    std::vector<std::uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // On refusal only the info struct has been set up, so it alone is cleared before the empty
    // result goes back.
    if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        error = "the OGG encoder refuses rate " + std::to_string(rate) + " at quality " +
                std::to_string(quality);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);  // a fixed serial number: the same samples, the same bytes
    auto put = [&](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    ogg_packet head, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &head, &comm, &code);
    ogg_stream_packetin(&os, &head);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    // Flushing forces the headers out even if they don't fill a page, so that audio starts on a
    // fresh page as Vorbis in Ogg requires.
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) put(og);
    constexpr std::size_t kChunk = 4096;
    std::size_t done = 0;
    bool eos = false;
    while (!eos) {
        // done never passes the size, so the subtraction can't wrap. 10000 samples go in as 4096,
        // 4096 and 1808; the next pass gets 0 and signals the end.
        const std::size_t n = std::min(kChunk, mono.size() - done);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) buf[0][i] = static_cast<float>(mono[done + i]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // the end of the stream
        }
        // One chunk may yield no block or several, so each level is drained before more samples
        // are handed in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    put(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Torn down in reverse order of setup, because the block refers to the DSP state and that
    // state to the info.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace sfx
