// The start-up jingle (also the badge sound): a bright rising chime of about 1.5 s, encoded to
// Ogg Vorbis in memory.
#include <vorbis/vorbisenc.h>

#include <cmath>

#include "tools/assets.h"
#include "tools/synth.h"

using namespace syn;

namespace gen {

namespace {

// The buffer is 1.6 s long, which leaves room for the 1.1 s chord notes that start at 0.48 s.
Buf Chime() {
    Buf b = Silence(1.6f);
    // C major arpeggio up to a held top chord: bell tones (a pure note plus a slightly sharp
    // octave and a soft twelfth).
    const int notes[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i) {
        // Adding 12 to each note lifts the arpeggio by an octave.
        float f = NoteHz(notes[i] + 12);
        Buf t = Tone(Wave::Sine, f, f, 0.9f, 0.6f);
        MixIn(t, Tone(Wave::Sine, f * 2.005f, f * 2.005f, 0.9f, 0.2f), 0);
        MixIn(t, Tone(Wave::Sine, f * 3, f * 3, 0.9f, 0.08f), 0);
        Envelope(t, 0.004f, 0.25f);
        // The notes start 0.12 s apart, at 0, 0.12, 0.24 and 0.36 s.
        MixIn(b, t, i * 0.12f);
    }
    for (int n : {12, 16, 19, 24}) {
        float f = NoteHz(n + 12);
        Buf t = Tone(Wave::Sine, f, f, 1.1f, 0.35f);
        MixIn(t, Tone(Wave::Triangle, f / 2, f / 2, 1.1f, 0.15f), 0);
        Envelope(t, 0.01f, 0.4f);
        // All four chord notes start together at 0.48 s, one step after the last arpeggio note.
        MixIn(b, t, 0.48f);
    }
    FadeOut(b, 0.3f);
    // Normalizing after the fade scales the finished mix as a whole, so the overlapping notes
    // cannot decide the final level.
    Normalize(b, 0.8f);
    return b;
}

// An Ogg page is stored as its header bytes followed by its body bytes.
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> JingleOgg() {
    Buf pcm = Chime();
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // The encoder is set up for mono at kRate with VBR quality 0.5. On failure it returns an empty
    // vector, which main's Bytes reports as a file it could not write.
    if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.5f) != 0) {
        vorbis_info_clear(&vi);
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 4242);  // a fixed serial number keeps the file the same on every run
    ogg_packet header, comm, code;
    // The three header packets must come before any audio. Flushing puts them on pages of their
    // own before the first audio page.
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) Append(out, page);

    // Samples go in 1024 at a time. Once none are left, writing 0 samples marks the end of the
    // stream, and the encoder then emits a last page with the eos flag, which ends the loop.
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        const size_t chunk = 1024;
        size_t n = std::min(chunk, pcm.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, (int)n);
            // Only channel 0 is filled, matching the single channel set at init.
            for (size_t i = 0; i < n; ++i) buf[0][i] = pcm[pos + i];
            vorbis_analysis_wrote(&vd, (int)n);
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Once the eos page has been appended, no further pages are pulled.
                while (!eos && ogg_stream_pageout(&os, &page)) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // The states are cleared in the reverse order of their init.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace gen
