#!/usr/bin/env python3
# native_from_scan_tables.py: regenerates the readable country data in data/Native from the
# standard analog channel rasters and the per-country tuning tables of Debian's
# dtv-scan-tables package (/usr/share/dvb; install it and python3 to run this). Run by hand
# after an update of those tables; the build enciphers the plans it writes (the cable plans
# stay plain).
# Frequencies are kHz (analog: vision carrier; digital: centre), bandwidths MHz.
import glob
import os
import re
import sys
from xml.sax.saxutils import escape, quoteattr

SCAN = '/usr/share/dvb'
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'Native')

# AnalogVideoStandard bits.
NTSC_M, PAL_B, PAL_D, PAL_G, PAL_I, PAL_M, SECAM_D, SECAM_L = 0x1, 0x10, 0x20, 0x40, 0x100, 0x200, 0x2000, 0x40000
# The index names a country's TV outputs by the analog video standard names the program knows
# (the B/G and D/K pairs by their first standard), so that the first one gives a standard.
TVOUT_NAMES = {'NTSC-M': 'NTSC_M', 'PAL-BG': 'PAL_B', 'PAL-DK': 'PAL_D', 'PAL-I': 'PAL_I', 'PAL-M': 'PAL_M',
               'SECAM-DK': 'SECAM_D', 'SECAM-L': 'SECAM_L'}
# Audio standard codes of the index: 1 BTSC, 2 A2, 3 NICAM.

def ccir_air():
    ch = [('E2', 48250), ('E3', 55250), ('E4', 62250)]
    ch += [('E%d' % n, 175250 + 7000 * (n - 5)) for n in range(5, 13)]
    ch += [('%d' % n, 471250 + 8000 * (n - 21)) for n in range(21, 70)]
    return ch

def ccir_cable():
    ch = [('E2', 48250), ('E3', 55250), ('E4', 62250)]
    ch += [('S%d' % n, 105250 + 7000 * (n - 1)) for n in range(1, 11)]
    ch += [('E%d' % n, 175250 + 7000 * (n - 5)) for n in range(5, 13)]
    ch += [('S%d' % n, 231250 + 7000 * (n - 11)) for n in range(11, 21)]
    ch += [('S%d' % n, 303250 + 8000 * (n - 21)) for n in range(21, 42)]
    ch += [('%d' % n, 471250 + 8000 * (n - 21)) for n in range(21, 70)]
    return ch

def uhf_only():
    return [('%d' % n, 471250 + 8000 * (n - 21)) for n in range(21, 69)]

def oirt_air():
    ch = [('R1', 49750), ('R2', 59250), ('R3', 77250), ('R4', 85250), ('R5', 93250)]
    ch += [('R%d' % n, 175250 + 8000 * (n - 6)) for n in range(6, 13)]
    ch += [('%d' % n, 471250 + 8000 * (n - 21)) for n in range(21, 70)]
    return ch

def oirt_cable():
    ch = oirt_air()[:5]
    ch += [('SK%d' % n, 111250 + 8000 * (n - 1)) for n in range(1, 9)]
    ch += oirt_air()[5:12]
    ch += [('SK%d' % n, 231250 + 8000 * (n - 11)) for n in range(11, 20)]
    ch += [('S%d' % n, 303250 + 8000 * (n - 21)) for n in range(21, 42)]
    ch += oirt_air()[12:]
    return ch

def china_air():
    ch = [('DS1', 49750), ('DS2', 57750), ('DS3', 65750), ('DS4', 77250), ('DS5', 85250)]
    ch += [('DS%d' % n, 168250 + 8000 * (n - 6)) for n in range(6, 13)]
    ch += [('DS%d' % n, 471250 + 8000 * (n - 13)) for n in range(13, 25)]
    ch += [('DS%d' % n, 607250 + 8000 * (n - 25)) for n in range(25, 69)]
    return ch

def australia_air():
    ch = [('0', 46250), ('1', 57250), ('2', 64250), ('3', 86250), ('4', 95250), ('5', 102250), ('5A', 138250),
          ('6', 175250), ('7', 182250), ('8', 189250), ('9', 196250), ('9A', 203250), ('10', 209250), ('11', 216250),
          ('12', 224250)]
    ch += [('%d' % n, 527250 + 7000 * (n - 28)) for n in range(28, 70)]
    return ch

def ntsc_air():
    ch = [('%d' % n, f) for n, f in zip(range(2, 7), (55250, 61250, 67250, 77250, 83250))]
    ch += [('%d' % n, 175250 + 6000 * (n - 7)) for n in range(7, 14)]
    ch += [('%d' % n, 471250 + 6000 * (n - 14)) for n in range(14, 70)]
    return ch

def ntsc_cable():
    f = {1: 73250}
    for n, v in zip(range(2, 7), (55250, 61250, 67250, 77250, 83250)):
        f[n] = v
    for n in range(7, 14): f[n] = 175250 + 6000 * (n - 7)
    for n in range(14, 23): f[n] = 121250 + 6000 * (n - 14)
    for n in range(23, 37): f[n] = 217250 + 6000 * (n - 23)
    for n in range(37, 66): f[n] = 301250 + 6000 * (n - 37)
    for n in range(66, 95): f[n] = 475250 + 6000 * (n - 66)
    for n in range(95, 100): f[n] = 91250 + 6000 * (n - 95)
    for n in range(100, 126): f[n] = 649250 + 6000 * (n - 100)
    return [('%d' % n, f[n]) for n in range(1, 126)]

def read_table(path):
    """The channels of one dtv-scan-tables file as dicts of their keys."""
    out, cur = [], None
    for line in open(path, encoding='utf-8', errors='replace'):
        line = line.strip()
        if line.startswith('['):
            cur = {}
            out.append(cur)
        elif '=' in line and cur is not None:
            k, v = [s.strip() for s in line.split('=', 1)]
            cur[k] = v
    return [c for c in out if 'FREQUENCY' in c]

def digital_number(khz, raster):
    if raster is AU7 and abs(khz - 205500) <= 500:
        return 90  # channel 9A
    for first, base, step, last in raster:
        n = first + round((khz - base) / step)
        if first <= n <= last and abs(base + (n - first) * step - khz) <= 500:
            return n
    return None

UHF8 = [(21, 474000, 8000, 69)]
VHF7 = [(5, 177500, 7000, 12)]
AU7 = [(28, 529500, 7000, 69), (6, 177500, 7000, 9), (10, 212500, 7000, 12)]
RU8 = UHF8 + [(6, 178000, 8000, 12)]
TW6 = [(14, 473000, 6000, 69)]
ATSC = [(2, 57000, 6000, 4), (5, 79000, 6000, 6), (7, 177000, 6000, 13), (14, 473000, 6000, 69)]

def digital_plan(files, raster, default_bw):
    seen = {}
    for path in files:
        for c in read_table(path):
            khz = int(c['FREQUENCY']) // 1000
            bw = int(c.get('BANDWIDTH_HZ', default_bw * 1000000)) // 1000000
            seen.setdefault(khz, bw)
    plan = []
    for i, khz in enumerate(sorted(seen)):
        n = digital_number(khz, raster)
        label = '9A' if (raster is AU7 and n == 90) else ('%d' % n if n is not None else '%d kHz' % khz)
        plan.append((n if n is not None else 1000 + i, label, khz, seen[khz]))
    return plan

def raster_plan(first, base, step, last, bw):
    return [(n, '%d' % n, base + step * (n - first), bw) for n in range(first, last + 1)]

def channels_xml(chs, bw, indent):
    # Plans labelled by plain numbers keep them; lettered rasters are numbered in order.
    numeric = all(name.isdigit() for name, _ in chs)
    lines = []
    for i, (name, khz) in enumerate(chs, 1):
        lines.append('%s<channel id="%d"><name>%s</name><frequency bandwidth="%d">%d</frequency></channel>' %
                     (indent, int(name) if numeric else i, escape(name), bw, khz))
    return lines

def digital_xml(plan, indent):
    return ['%s<channel id="%d"><name>%s</name><frequency bandwidth="%d">%d</frequency></channel>' %
            (indent, n, escape(name), bw, khz) for n, name, khz, bw in plan]

def write_plan(name, analogs, digitals):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', '<native>', '\t<analogs>']
    for kind, tvout, region, chs, bw in analogs:
        lines.append('\t\t<plan id="%s" tvout="%s" region=%s>' % (kind, tvout, quoteattr(region)))
        lines += channels_xml(chs, bw, '\t\t\t')
        lines.append('\t\t</plan>')
    lines += ['\t</analogs>', '\t<digitals>']
    for kind, region, plan in digitals:
        lines.append('\t\t<plan id="%s" tvout="" region=%s>' % (kind, quoteattr(region)))
        lines += digital_xml(plan, '\t\t\t')
        lines.append('\t\t</plan>')
    lines += ['\t</digitals>', '</native>', '']
    open(os.path.join(OUT, name + '.xml'), 'w', encoding='utf-8').write('\n'.join(lines))

def write_cable(name, entries):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', '<native>', '\t<digitals>']
    for region, provider, chans in entries:
        lines.append('\t\t<plan id="dvb-c" tvout="" region=%s provider=%s>' % (quoteattr(region), quoteattr(provider)))
        for i, (khz, sr, qam) in enumerate(chans, 1):
            lines.append('\t\t\t<channel id="%d"><frequency bandwidth="8" offset="0">%d</frequency>'
                         '<SymbolRate>%d</SymbolRate><QAM>%d</QAM><name name="%d MHz"/></channel>' %
                         (i, khz, sr, qam, khz // 1000))
        lines.append('\t\t</plan>')
    lines += ['\t</digitals>', '</native>', '']
    open(os.path.join(OUT, 'DVBC', name + '.xml'), 'w', encoding='utf-8').write('\n'.join(lines))

def cable_tables(prefix):
    """One entry per table of a country; providers get neutral numbered names."""
    entries = []
    for i, path in enumerate(sorted(glob.glob(os.path.join(SCAN, 'dvb-c', prefix + '-*'))), 1):
        chans = []
        for c in read_table(path):
            qam = int(re.sub(r'\D', '', c.get('MODULATION', 'QAM/64')) or 64)
            chans.append((int(c['FREQUENCY']) // 1000, int(c.get('SYMBOL_RATE', 6900000)) // 1000, qam))
        if chans:
            entries.append(('', 'Network %d' % i, sorted(set(chans))))
    return entries

def std_cable(sr, qam):
    return [(f, sr, qam) for f in [114000 + 8000 * k for k in range(0, 13)] + [306000 + 8000 * k for k in range(0, 21)] +
            [474000 + 8000 * k for k in range(0, 49)]]

# id, iso3, name, video standard, tv-outs, audio standard, analog rasters (air, cable, bw),
# DVB-T table prefixes and raster, macrovision, ac3.
EU = (ccir_air, ccir_cable, 8)
COUNTRIES = [
    (1, 'USA', 'United States', NTSC_M, ['NTSC-M'], 1, (ntsc_air, ntsc_cable, 6), None, 1, 1),
    (7, 'RUS', 'Russia', SECAM_D, ['SECAM-DK', 'PAL-DK'], 2, (oirt_air, oirt_cable, 8), 'ru', 0, 1),
    (30, 'GRC', 'Greece', PAL_G, ['PAL-BG'], 2, EU, 'gr', 0, 1),
    (31, 'NLD', 'Netherlands', PAL_G, ['PAL-BG'], 2, EU, 'nl', 0, 1),
    (32, 'BEL', 'Belgium', PAL_G, ['PAL-BG'], 3, EU, 'be', 0, 1),
    (33, 'FRA', 'France', SECAM_L, ['SECAM-L'], 3, (uhf_only, uhf_only, 8), 'fr', 0, 1),
    (34, 'ESP', 'Spain', PAL_G, ['PAL-BG'], 3, EU, 'es', 0, 1),
    (36, 'HUN', 'Hungary', PAL_D, ['PAL-DK'], 3, EU, 'hu', 0, 1),
    (39, 'ITA', 'Italy', PAL_G, ['PAL-BG'], 2, EU, 'it', 0, 1),
    (40, 'ROU', 'Romania', PAL_D, ['PAL-DK'], 2, EU, 'ro', 0, 1),
    (41, 'CHE', 'Switzerland', PAL_G, ['PAL-BG'], 2, EU, 'ch', 0, 1),
    (43, 'AUT', 'Austria', PAL_G, ['PAL-BG'], 2, EU, 'at', 0, 1),
    (44, 'GBR', 'United Kingdom', PAL_I, ['PAL-I'], 3, (uhf_only, uhf_only, 8), 'uk', 0, 1),
    (45, 'DNK', 'Denmark', PAL_G, ['PAL-BG'], 3, EU, 'dk', 0, 1),
    (46, 'SWE', 'Sweden', PAL_G, ['PAL-BG'], 3, EU, 'se', 0, 1),
    (47, 'NOR', 'Norway', PAL_G, ['PAL-BG'], 3, EU, 'no', 0, 1),
    (48, 'POL', 'Poland', PAL_D, ['PAL-DK'], 3, EU, 'pl', 0, 1),
    (49, 'DEU', 'Germany', PAL_G, ['PAL-BG'], 2, EU, 'de', 0, 1),
    (351, 'PRT', 'Portugal', PAL_G, ['PAL-BG'], 3, EU, 'pt', 0, 1),
    (353, 'IRL', 'Ireland', PAL_I, ['PAL-I'], 3, (uhf_only, uhf_only, 8), 'ie', 0, 1),
    (358, 'FIN', 'Finland', PAL_G, ['PAL-BG'], 3, EU, 'fi', 0, 1),
    (420, 'CZE', 'Czech Republic', PAL_D, ['PAL-DK'], 2, EU, 'cz', 0, 1),
    (421, 'SVK', 'Slovakia', PAL_D, ['PAL-DK'], 2, EU, 'sk', 0, 1),
    (61, 'AUS', 'Australia', PAL_B, ['PAL-BG'], 2, (australia_air, australia_air, 7), 'au', 0, 1),
    (64, 'NZL', 'New Zealand', PAL_G, ['PAL-BG'], 3, EU, 'nz', 0, 1),
    (82, 'KOR', 'Korea', NTSC_M, ['NTSC-M'], 4, (ntsc_air, ntsc_cable, 6), None, 1, 1),
    (86, 'CHN', 'China', PAL_D, ['PAL-DK'], 0, (china_air, china_air, 8), None, 0, 1),
    (852, 'HKG', 'Hong Kong', PAL_I, ['PAL-I'], 3, (uhf_only, uhf_only, 8), None, 0, 1),
    (886, 'TWN', 'Taiwan', NTSC_M, ['NTSC-M'], 1, (ntsc_air, ntsc_cable, 6), 'tw', 1, 1),
    (55, 'BRA', 'Brazil', PAL_M, ['PAL-M'], 1, None, None, 1, 0),
]

RU_REGIONS = ['Krasnodar', 'Novosibirsk', 'Perm', 'Vladivostok', 'Volgodonsk']

def main():
    os.makedirs(os.path.join(OUT, 'DVBC'), exist_ok=True)
    idx = ['<?xml version="1.0" encoding="utf-8"?>',
           '<!-- audio: FM band in kHz (min, max); text: 0 none, 1 BTSC, 2 A2, 3 NICAM, 4 EIAJ.',
           '     video default: the analog video standard bit. -->', '<countries>']
    for cid, iso3, name, video, tvouts, audio, analog, dvbt, macro, ac3 in COUNTRIES:
        regions = RU_REGIONS if cid == 7 else []
        digitals = []
        if cid in (1, 82):
            digitals.append(('atsc', '', digital_plan([os.path.join(SCAN, 'atsc', 'us-ATSC-center-frequencies-8VSB')], ATSC, 6)))
            digitals.append(('atsc-qam', '', [(i, '%d' % i, khz, 6) for i, (n, khz) in enumerate(
                [(0, int(c['FREQUENCY']) // 1000) for c in read_table(os.path.join(
                    SCAN, 'atsc', 'us-Cable-Standard-center-frequencies-QAM256'))], 1)]))
        if cid in (86, 852):
            digitals.append(('dmb-th', '', [(n, 'DS%d' % n, (474000 + 8000 * (n - 13)) if n < 25 else (610000 + 8000 * (n - 25)), 8)
                                           for n in range(13, 69)]))
        if dvbt == 'ru':
            for r in RU_REGIONS:
                digitals.append(('dvb-t', r, digital_plan([os.path.join(SCAN, 'dvb-t', 'ru-' + r)], RU8, 8)))
            digitals.append(('dvb-t', '', digital_plan(glob.glob(os.path.join(SCAN, 'dvb-t', 'ru-*')), RU8, 8)))
        elif dvbt == 'au':
            digitals.append(('dvb-t', '', digital_plan(glob.glob(os.path.join(SCAN, 'dvb-t', 'au-*')), AU7, 7)))
        elif dvbt == 'tw':
            digitals.append(('dvb-t', '', digital_plan(glob.glob(os.path.join(SCAN, 'dvb-t', 'tw-*')), TW6, 6)))
        elif dvbt:
            files = glob.glob(os.path.join(SCAN, 'dvb-t', dvbt + '-*'))
            digitals.append(('dvb-t', '', digital_plan(files, UHF8 + VHF7, 8)))
        analogs = []
        if analog:
            air, cable, bw = analog
            tv = '/'.join(t.split('-')[0] for t in tvouts)
            analogs = [('air', tv, '', air(), bw), ('cable', tv, '', cable(), bw)]
            if cid == 7:
                analogs = [(k, tv, r, ch, b) for r in [''] + RU_REGIONS for (k, tv, _, ch, b) in analogs]
        native = 1 if (analogs or digitals) else 0
        cable_entries = []
        if cid == 7:
            for r in RU_REGIONS:
                cable_entries.append((r, 'Network QAM64', std_cable(6875, 64)))
                cable_entries.append((r, 'Network QAM256', std_cable(6875, 256)))
        elif dvbt and glob.glob(os.path.join(SCAN, 'dvb-c', dvbt + '-*')):
            cable_entries = cable_tables(dvbt)
        if native:
            write_plan(name, analogs, digitals)
        if cable_entries:
            write_cable(name, cable_entries)
        fm = (76000, 90000) if cid == 81 else (87500, 108000)
        idx.append('\t<country id="%d" iso3="%s">' % (cid, iso3))
        idx.append('\t\t<name>%s</name>' % escape(name))
        idx.append('\t\t<native>%d</native>' % native)
        idx.append('\t\t<macrovision>%d</macrovision>' % macro)
        idx.append('\t\t<ac3>%d</ac3>' % ac3)
        idx.append('\t\t<audio min="%d" max="%d">%d</audio>' % (fm[0], fm[1], audio))
        idx.append('\t\t<regions>%s</regions>' % ''.join('<region>%s</region>' % escape(r) for r in regions))
        idx.append('\t\t<tvouts>%s</tvouts>' % ''.join('<tvout>%s</tvout>' % TVOUT_NAMES[t] for t in tvouts))
        idx.append('\t\t<video default="%d"/>' % video)
        idx.append('\t\t<cablechannelplans>%d</cablechannelplans>' % (1 if cable_entries else 0))
        idx.append('\t</country>')
    idx += ['</countries>', '']
    open(os.path.join(OUT, 'NativeIndex.xml'), 'w', encoding='utf-8').write('\n'.join(idx))

if __name__ == '__main__':
    sys.exit(main())
