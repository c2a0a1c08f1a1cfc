// DvdDisc.cpp: DVD folder structure through libdvdread.
#include "outside/engine/media/DvdDisc.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <dvdread/nav_read.h>

#include <algorithm>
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

struct FileCloser {
  void operator()(dvd_file_t* f) const { DVDCloseFile(f); }
};

// The title menu's programme chain in the manager's menus, or null.
const pgc_t* TitleMenu(const ifo_handle_t& vmg) {
  if (!vmg.pgci_ut) return nullptr;
  for (int l = 0; l < vmg.pgci_ut->nr_of_lus; ++l) {
    const pgcit_t* table = vmg.pgci_ut->lu[l].pgcit;
    for (int i = 0; table && i < table->nr_of_pgci_srp; ++i)
      if ((table->pgci_srp[i].entry_id & 0x8F) == 0x82 && table->pgci_srp[i].pgc) return table->pgci_srp[i].pgc;
  }
  return nullptr;
}

// The buttons of the first navigation pack of the menu's first cell. A menu whose pack does not
// read keeps no buttons: the disc still plays its titles.
std::vector<DvdButton> MenuButtons(dvd_reader_t* disc, const pgc_t& menu) {
  std::vector<DvdButton> buttons;
  if (menu.nr_of_cells < 1 || !menu.cell_playback) return buttons;
  std::unique_ptr<dvd_file_t, FileCloser> vob(DVDOpenFile(disc, 0, DVD_READ_MENU_VOBS));
  unsigned char block[DVD_VIDEO_LB_LEN];
  if (!vob || DVDReadBlocks(vob.get(), static_cast<int>(menu.cell_playback[0].first_sector), 1, block) != 1)
    return buttons;
  // A navigation pack: pack header, system header, then the private stream 2 packet holding
  // the presentation control information after its sub-stream byte 0.
  constexpr size_t kPci = 0x2D;
  if (block[14] != 0 || block[15] != 0 || block[16] != 1 || block[17] != 0xBB || block[kPci - 1] != 0) return buttons;
  pci_t pci;
  navRead_PCI(&pci, block + kPci);
  const int count = std::min<int>(pci.hli.hl_gi.btn_ns & 0x3F, 36);
  for (int i = 0; i < count; ++i) {
    const btni_t& b = pci.hli.btnit[i];
    DvdButton button;
    auto to = [count](unsigned n) { return n >= 1 && static_cast<int>(n) <= count ? static_cast<int>(n) : 0; };
    button.up = to(b.up);
    button.down = to(b.down);
    button.left = to(b.left);
    button.right = to(b.right);
    // A direct jump to a title: the jump group with its title number in the sixth byte.
    if (b.cmd.bytes[0] == 0x30 && (b.cmd.bytes[1] & 0x0F) == 0x02) button.title = b.cmd.bytes[5] & 0x7F;
    button.x0 = static_cast<int>(b.x_start);
    button.x1 = static_cast<int>(b.x_end);
    button.y0 = static_cast<int>(b.y_start);
    button.y1 = static_cast<int>(b.y_end);
    buttons.push_back(button);
  }
  return buttons;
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
  if (const pgc_t* menu = TitleMenu(*vmg)) {
    result.titleMenu = true;
    // NTSC (format 0) has 480 lines, PAL 576; the picture is 720, 704 or 352 wide (the last
    // also at half height).
    if (vmg->vmgi_mat) {
      const video_attr_t& video = vmg->vmgi_mat->vmgm_video_attr;
      static constexpr int kWidths[] = {720, 704, 352, 352};
      result.menuWidth = kWidths[video.picture_size & 3];
      result.menuHeight = (video.video_format == 0 ? 480 : 576) / (video.picture_size == 3 ? 2 : 1);
    }
    result.menuButtons = MenuButtons(disc.get(), *menu);
    for (DvdButton& b : result.menuButtons)
      if (b.title > static_cast<int>(result.titles.size())) b.title = 0;
  }
  *out = std::move(result);
  return true;
}

}  // namespace zoutside::engine
