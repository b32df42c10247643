#!/usr/bin/python3
"""Cut the embedded web fonts from the published open fonts.

Reads the static font files of the npm packages installed next to this script
(`npm ci` in tools/fonts), builds one variable face (weights 400 to 700) per
style from the 400, 500, 600 and 700 masters, cuts every face down to the
character set the websites use and writes WOFF2 files, the licence texts and
the page module that carries the faces as base64 text into page/fonts/.

Run with Debian's Python (python3-fonttools, python3-brotli):
    /usr/bin/python3 tools/fonts/build_fonts.py
"""
import base64
import io
import json
import os
import shutil
import sys
import tempfile

# fontTools stamps saved fonts with this time; a fixed stamp makes the output
# the same on every run.
os.environ.setdefault('SOURCE_DATE_EPOCH', '1767225600')

from fontTools import subset
from fontTools.designspaceLib import AxisDescriptor, DesignSpaceDocument, SourceDescriptor
from fontTools.merge import Merger
from fontTools.ttLib import TTFont
from fontTools import varLib
from fontTools.varLib import instancer

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
SOURCES = os.path.join(HERE, 'node_modules')
OUT = os.path.join(REPO, 'page', 'fonts')

# Debian's fonts-urw-base35: Nimbus Sans has the advance widths of Arial and
# Helvetica, Nimbus Roman those of Times New Roman.
SYSTEM_FONTS = '/usr/share/fonts/opentype/urw-base35'
FALLBACK_SOURCES = {
    ('sans', 400): 'NimbusSans-Regular.otf',
    ('sans', 700): 'NimbusSans-Bold.otf',
    ('serif', 400): 'NimbusRoman-Regular.otf',
    ('serif', 700): 'NimbusRoman-Bold.otf',
}

# How often each character turns up in the text of a website (letters in
# percent of English text, the blank as often as about one character in six,
# capitals a tenth as often as their small letters for the headings and
# names written in title case, a few digits for prices and opening hours):
# the weights of the average width that sizes a fallback face to the
# embedded one.
LETTER_WEIGHTS = {
    'a': 8.2, 'b': 1.5, 'c': 2.8, 'd': 4.3, 'e': 12.7, 'f': 2.2, 'g': 2.0, 'h': 6.1,
    'i': 7.0, 'j': 0.15, 'k': 0.77, 'l': 4.0, 'm': 2.4, 'n': 6.7, 'o': 7.5, 'p': 1.9,
    'q': 0.095, 'r': 6.0, 's': 6.3, 't': 9.1, 'u': 2.8, 'v': 0.98, 'w': 2.4, 'x': 0.15,
    'y': 2.0, 'z': 0.074,
}
CHARACTER_WEIGHTS = {
    ' ': 21.0,
    **LETTER_WEIGHTS,
    **{letter.upper(): weight / 10 for letter, weight in LETTER_WEIGHTS.items()},
    **{digit: 0.1 for digit in '0123456789'},
}

# U+0020-007E, U+00A0-00FF, U+0100-017F, U+0218-021B and a few punctuation
# marks, the euro and the trade mark sign.
CHARACTERS = (
    list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + list(range(0x100, 0x180))
    + list(range(0x218, 0x21C))
    + [0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
       0x2022, 0x2026, 0x2039, 0x203A, 0x20AC, 0x2122]
)

WEIGHT_NAMES = {400: 'Regular', 500: 'Medium', 600: 'SemiBold', 700: 'Bold'}
MASTERS = (400, 500, 600, 700)


def expo(package, prefix):
    """Static TTF of an @expo-google-fonts package for a weight and style."""
    def path(weight, italic):
        folder = f'{weight}{WEIGHT_NAMES[weight]}' + ('_Italic' if italic else '')
        return [os.path.join(SOURCES, '@expo-google-fonts', package, folder, f'{prefix}_{folder}.ttf')]
    return path


def fontsource(package):
    """The latin and latin-ext WOFF2 pieces of an @fontsource package."""
    def path(weight, italic):
        style = 'italic' if italic else 'normal'
        base = os.path.join(SOURCES, '@fontsource', package, 'files')
        return [os.path.join(base, f'{package}-{subset_name}-{weight}-{style}.woff2')
                for subset_name in ('latin', 'latin-ext')]
    return path


# id, embedded family, licence file of the source package, sources, styles,
# and for static fonts the single weights.
FONTS = [
    ('fraunces', 'QM Fraunces', ('@expo-google-fonts/fraunces', 'LICENSE_FONT'), expo('fraunces', 'Fraunces'), (False, True), None),
    ('newsreader', 'QM Newsreader', ('@expo-google-fonts/newsreader', 'LICENSE_FONT'), expo('newsreader', 'Newsreader'), (False, True), None),
    ('cormorant', 'QM Cormorant', ('@expo-google-fonts/cormorant-garamond', 'LICENSE_FONT'), expo('cormorant-garamond', 'CormorantGaramond'), (False, True), None),
    ('playfair', 'QM Playfair', ('@fontsource/playfair', 'LICENSE'), fontsource('playfair'), (False, True), None),
    ('gelasio', 'QM Gelasio', ('@fontsource/gelasio', 'LICENSE'), fontsource('gelasio'), (False, True), None),
    ('figtree', 'QM Figtree', ('@expo-google-fonts/figtree', 'LICENSE_FONT'), expo('figtree', 'Figtree'), (False, True), None),
    ('inter', 'QM Inter', ('@expo-google-fonts/inter', 'LICENSE_FONT'), expo('inter', 'Inter'), (False, True), None),
    ('mulish', 'QM Mulish', ('@expo-google-fonts/mulish', 'LICENSE_FONT'), expo('mulish', 'Mulish'), (False, True), None),
    ('archivo', 'QM Archivo', ('@expo-google-fonts/archivo', 'LICENSE_FONT'), expo('archivo', 'Archivo'), (False, True), None),
    ('roboto', 'QM Roboto', ('@expo-google-fonts/roboto', 'LICENSE_FONT'), expo('roboto', 'Roboto'), (False, True), None),
    ('opensans', 'QM Open Sans', ('@expo-google-fonts/open-sans', 'LICENSE_FONT'), expo('open-sans', 'OpenSans'), (False, True), None),
    ('montserrat', 'QM Montserrat', ('@expo-google-fonts/montserrat', 'LICENSE_FONT'), expo('montserrat', 'Montserrat'), (False, True), None),
    ('poppins', 'QM Poppins', ('@expo-google-fonts/poppins', 'LICENSE_FONT'), expo('poppins', 'Poppins'), (False, True), (400, 600, 700)),
    ('oswald', 'QM Oswald', ('@expo-google-fonts/oswald', 'LICENSE_FONT'), expo('oswald', 'Oswald'), (False,), None),
    ('cinzel', 'QM Cinzel', ('@expo-google-fonts/cinzel', 'LICENSE_FONT'), expo('cinzel', 'Cinzel'), (False,), None),
]

# The fonts drawn with a sans fallback; the others fall back to serif.
SANS_FONTS = {'figtree', 'inter', 'mulish', 'archivo', 'roboto', 'opensans', 'montserrat', 'poppins', 'oswald'}


def subset_font(font):
    options = subset.Options()
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.name_languages = [0x409]
    options.hinting = False
    options.notdef_outline = True
    options.glyph_names = False
    options.drop_tables += ['DSIG', 'STAT']
    # Static instances keep a leftover weight-switch feature in some masters
    # only; it cannot be merged into a variable face, so it is dropped.
    options.layout_features = [f for f in options.layout_features if f != 'rvrn']
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)
    return font


OVERLAP_SIMPLE = 0x40


def mark_overlaps(font):
    """Sets the may-overlap flag on every outline's first point only.

    The static instances set it on different points in different weights,
    which makes otherwise identical outlines fail to interpolate."""
    glyf = font['glyf']
    for name in glyf.keys():
        glyph = glyf[name]
        if glyph.numberOfContours > 0:
            flags = glyph.flags
            for i in range(len(flags)):
                flags[i] &= ~OVERLAP_SIMPLE
            flags[0] |= OVERLAP_SIMPLE
    return font


def load_master(paths):
    """One static font; split pieces of the same weight are merged first."""
    if len(paths) == 1:
        return mark_overlaps(subset_font(TTFont(paths[0])))
    with tempfile.TemporaryDirectory() as tmp:
        plain = []
        for i, p in enumerate(paths):
            piece = TTFont(p)
            piece.flavor = None
            # The merger wants every piece to carry the same tables.
            for tag in ('DSIG', 'STAT', 'gasp'):
                if tag in piece:
                    del piece[tag]
            target = os.path.join(tmp, f'{i}.ttf')
            piece.save(target)
            plain.append(target)
        merged = Merger().merge(plain)
        # The merged pieces carry one copy of each substitution feature per
        # piece, in counts that differ between weights, so no variable face
        # can be built from them; the merged faces go without substitutions
        # (ligatures), and keep their kerning.
        del merged['GSUB']
        buffer = io.BytesIO()
        merged.save(buffer)
        buffer.seek(0)
        return mark_overlaps(subset_font(TTFont(buffer)))


def set_names(font, family, italic):
    style = 'Italic' if italic else 'Regular'
    name = font['name']
    for record_id in (1, 2, 3, 4, 6, 16, 17):
        name.removeNames(nameID=record_id)
    postscript = family.replace(' ', '') + '-' + style
    name.setName(family, 1, 3, 1, 0x409)
    name.setName(style, 2, 3, 1, 0x409)
    name.setName(f'{postscript};subset', 3, 3, 1, 0x409)
    name.setName(f'{family} {style}' if italic else family, 4, 3, 1, 0x409)
    name.setName(postscript, 6, 3, 1, 0x409)


def variable_face(sources, italic, family):
    """Builds a 400-700 variable face from the four static masters."""
    with tempfile.TemporaryDirectory() as tmp:
        doc = DesignSpaceDocument()
        axis = AxisDescriptor()
        axis.tag, axis.name = 'wght', 'Weight'
        axis.minimum, axis.default, axis.maximum = 400, 400, 700
        doc.addAxis(axis)
        for weight in MASTERS:
            master = load_master(sources(weight, italic))
            path = os.path.join(tmp, f'{weight}.ttf')
            master.save(path)
            source = SourceDescriptor()
            source.path = path
            source.location = {'Weight': weight}
            source.familyName = family
            doc.addSource(source)
        font, _, _ = varLib.build(doc)
        buffer = io.BytesIO()
        font.save(buffer)
        buffer.seek(0)
        return TTFont(buffer)


def average_width(font):
    """The weighted average advance of the text characters, in em."""
    cmap = font.getBestCmap()
    hmtx = font['hmtx']
    total = sum(weight * hmtx[cmap[ord(char)]][0] for char, weight in CHARACTER_WEIGHTS.items())
    return total / sum(CHARACTER_WEIGHTS.values()) / font['head'].unitsPerEm


def vertical_metrics(font):
    """Ascent, descent and line gap in em, as browsers draw the face: the
    typographic values when the face asks for them, else those of `hhea`."""
    os2 = font['OS/2']
    upm = font['head'].unitsPerEm
    if os2.fsSelection & (1 << 7):
        values = (os2.sTypoAscender, -os2.sTypoDescender, os2.sTypoLineGap)
    else:
        hhea = font['hhea']
        values = (hhea.ascent, -hhea.descent, hhea.lineGap)
    return [v / upm for v in values]


def at_weight(font, weight):
    """The face as drawn at `weight`: a variable face is instanced there."""
    if 'fvar' not in font:
        return font
    return instancer.instantiateVariableFont(font, {'wght': weight})


def fallback_metrics(font_id, weight, font):
    """The metric overrides, in percent, that make the local fallback font
    take the room of `font` at `weight`: the size adjustment matches their
    average widths, and the ascent, descent and line gap are the embedded
    face's own (the browser scales them by the size adjustment, so they are
    divided by it here)."""
    kind = 'sans' if font_id in SANS_FONTS else 'serif'
    system = TTFont(os.path.join(SYSTEM_FONTS, FALLBACK_SOURCES[(kind, weight)]))
    drawn = at_weight(font, weight)
    size = average_width(drawn) / average_width(system)
    ascent, descent, line_gap = vertical_metrics(drawn)
    return {'font': font_id, 'fallback': kind, 'weight': weight,
            'sizeAdjust': round(size * 100, 2), 'ascent': round(ascent / size * 100, 2),
            'descent': round(descent / size * 100, 2), 'lineGap': round(line_gap / size * 100, 2)}


def woff2_bytes(font):
    font.flavor = 'woff2'
    buffer = io.BytesIO()
    font.save(buffer, reorderTables=False)
    return buffer.getvalue()


def file_stem(family):
    return family[3:].lower().replace(' ', '-')


def main():
    if not os.path.isdir(SOURCES):
        sys.exit('Run `npm ci` in tools/fonts first: the font sources are missing.')
    os.makedirs(os.path.join(OUT, 'licences'), exist_ok=True)
    faces = []
    fallbacks = []
    for font_id, family, (package, licence), sources, styles, static_weights in FONTS:
        stem = file_stem(family)
        shutil.copyfile(os.path.join(SOURCES, package, licence),
                        os.path.join(OUT, 'licences', f'{stem}-OFL.txt'))
        for italic in styles:
            style = 'italic' if italic else 'normal'
            if static_weights:
                builds = [((w, w), load_master(sources(w, italic))) for w in static_weights]
            else:
                builds = [((400, 700), variable_face(sources, italic, family))]
            for (low, high), font in builds:
                set_names(font, family, italic)
                if not italic:
                    fallbacks += [fallback_metrics(font_id, w, font) for w in (400, 700) if low <= w <= high]
                data = woff2_bytes(font)
                weight_part = f'{low}' if low == high else f'{low}-{high}'
                file_name = f'{stem}-{style}-{weight_part}.woff2'
                with open(os.path.join(OUT, file_name), 'wb') as out:
                    out.write(data)
                faces.append({'font': font_id, 'family': family, 'style': style,
                              'weight': [low, high], 'file': file_name, 'data': data})
                print(f'{file_name:40} {len(data) / 1024:6.1f} KB')
    write_module(faces)
    write_fallbacks(fallbacks)
    total = sum(len(f['data']) for f in faces)
    print(f'{len(faces)} faces, {total / 1024:.0f} KB')


def write_module(faces):
    lines = [
        '// Generated by tools/fonts/build_fonts.py from the published open fonts',
        '// (SIL Open Font License 1.1; the licence texts are in page/fonts/licences/).',
        '// Do not edit: run the generator again.',
        '',
        '// Every embedded face: font id, CSS family, style, weight range and the',
        '// WOFF2 data as base64 text. The faces of one font are listed normal first.',
        'export const FONT_FACES = [',
    ]
    for face in faces:
        encoded = base64.b64encode(face['data']).decode('ascii')
        lines.append('  {' + ', '.join([
            f'font: {json.dumps(face["font"])}',
            f'family: {json.dumps(face["family"])}',
            f'style: {json.dumps(face["style"])}',
            f'weight: [{face["weight"][0]}, {face["weight"][1]}]',
            f'file: {json.dumps(face["file"])}',
            f'data: "{encoded}"',
        ]) + '},')
    lines.append('];')
    lines.append('')
    with open(os.path.join(OUT, 'faces.js'), 'w', encoding='ascii') as out:
        out.write('\n'.join(lines))


def write_fallbacks(fallbacks):
    lines = [
        '// Generated by tools/fonts/build_fonts.py. Do not edit: run the generator again.',
        '',
        '// The metric overrides of a local fallback font (Arial for sans, Times New',
        '// Roman for serif) that make it take the room of an embedded font, upright,',
        '// at weight 400 and 700, in percent: while a face loads, the fallback',
        '// then wraps and spaces the text as the face will.',
        'export const FALLBACK_METRICS = [',
    ]
    for f in fallbacks:
        lines.append('  {' + ', '.join(f'{key}: {json.dumps(value)}' for key, value in f.items()) + '},')
    lines.append('];')
    lines.append('')
    with open(os.path.join(OUT, 'fallback-metrics.js'), 'w', encoding='ascii') as out:
        out.write('\n'.join(lines))


if __name__ == '__main__':
    main()
