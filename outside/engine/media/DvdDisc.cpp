// DvdDisc.cpp: DVD folder structure through libdvdread.
#include "outside/engine/media/DvdDisc.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

#include <filesystem>
#include <memory>

namespace zoutside::engine {

namespace {

struct DiscCloser {
  void operator()(dvd_reader_t* d) const { DVDClose(d); }
};
struct IfoCloser {
  void operator()(ifo_handle_t* i) const { ifoClose(i); }
};
using Disc = std::unique_ptr<dvd_reader_t, DiscCloser>;
using Ifo = std::unique_ptr<ifo_handle_t, IfoCloser>;

int Bcd(uint8_t v) { return (v >> 4) * 10 + (v & 0xF); }

double Seconds(const dvd_time_t& t) {
  const int rate = (t.frame_u >> 6) == 1 ? 25 : 30;  // the two top bits: 1 PAL, 3 NTSC
  return Bcd(t.hour) * 3600.0 + Bcd(t.minute) * 60.0 + Bcd(t.second) + Bcd(t.frame_u & 0x3F) / double(rate);
}

std::string Language(uint16_t code) {
  if (code == 0 || code == 0xFFFF) return "";
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// A title's streams and time from its title set; false when the set's files are damaged.
bool ReadTitleSet(dvd_reader_t* disc, const title_info_t& info, DvdTitle* title) {
  Ifo vts(ifoOpen(disc, info.title_set_nr));
  if (!vts || !vts->vtsi_mat || !vts->vts_ptt_srpt || !vts->vts_pgcit) return false;
  const vtsi_mat_t& mat = *vts->vtsi_mat;
  for (int i = 0; i < mat.nr_of_vts_audio_streams && i < 8; ++i) title->audio.push_back(Language(mat.vts_audio_attr[i].lang_code));
  for (int i = 0; i < mat.nr_of_vts_subp_streams && i < 32; ++i)
    title->subpictures.push_back(Language(mat.vts_subp_attr[i].lang_code));
  const int ttn = info.vts_ttn;
  if (ttn < 1 || ttn > vts->vts_ptt_srpt->nr_of_srpts) return false;
  const ttu_t& parts = vts->vts_ptt_srpt->title[ttn - 1];
  if (parts.nr_of_ptts < 1) return false;
  const int pgcn = parts.ptt[0].pgcn;
  if (pgcn < 1 || pgcn > vts->vts_pgcit->nr_of_pgci_srp || !vts->vts_pgcit->pgci_srp[pgcn - 1].pgc) return false;
  title->seconds = Seconds(vts->vts_pgcit->pgci_srp[pgcn - 1].pgc->playback_time);
  return true;
}

}  // namespace

bool ReadDvdFolder(const std::string& folder, DvdDisc* out, std::string* reason) {
  std::error_code ec;
  std::filesystem::path root(folder);
  if (root.filename() == "VIDEO_TS") root = root.parent_path();
  if (!std::filesystem::is_regular_file(root / "VIDEO_TS" / "VIDEO_TS.IFO", ec)) {
    *reason = "no VIDEO_TS/VIDEO_TS.IFO in " + folder;
    return false;
  }
  Disc disc(DVDOpen(root.c_str()));
  if (!disc) {
    *reason = "the folder does not open as a DVD: " + folder;
    return false;
  }
  Ifo vmg(ifoOpen(disc.get(), 0));
  if (!vmg || !vmg->tt_srpt) {
    *reason = "damaged VIDEO_TS.IFO in " + folder;
    return false;
  }
  DvdDisc result;
  for (int i = 0; i < vmg->tt_srpt->nr_of_srpts; ++i) {
    const title_info_t& info = vmg->tt_srpt->title[i];
    DvdTitle title;
    title.chapters = info.nr_of_ptts;
    title.angles = info.nr_of_angles;
    if (!ReadTitleSet(disc.get(), info, &title)) {
      *reason = "damaged information of title " + std::to_string(i + 1) + " in " + folder;
      return false;
    }
    result.titles.push_back(std::move(title));
  }
  *out = std::move(result);
  return true;
}

}  // namespace zoutside::engine
