#!/usr/bin/env python3
"""A seeded round of damaged game-data files: each case copies the built game, damages one data file in one way,
runs the game headless in a scene that reads that file, and sorts the run: a crash (a signal, a sanitizer report),
a hang (no end within the time limit), a refusal or repair that names the file, or damage taken without a word.

    scripts/damage-round.py --build build [--seed 1] [--count 60] [--check] [--keep DIR] [--list]

--check exits 1 when any case crashed, hung or said nothing naming its file. The same seed and count give the same
cases. `make damage-round` runs the full round; ctest runs a few cases of it.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

# A damage: (name, file pattern, scene to start in or None for the first scene, function (text, rng) -> text).
# File patterns: "game.xml", "scenes.xml", "resources.xml", "behaviors.xml", "scene" (a scene-N.xml with actors).
DAMAGES = []


def damage(name, file, scene=None):
    def add(f):
        DAMAGES.append((name, file, scene, f))
        return f
    return add


def set_attr(text, rng, element, attribute, value, where=None):
    """Sets `attribute` of one `element` (chosen by rng among those that have it) to `value`."""
    spans = [m for m in re.finditer(r'<%s\b[^>]*?\s%s="[^"]*"' % (element, attribute), text)]
    if where:
        spans = [m for m in spans if where(m.group(0))]
    if not spans:
        raise LookupError('no <%s %s=...>' % (element, attribute))
    m = rng.choice(spans)
    head = m.group(0)
    a = head.rindex(' %s="' % attribute)
    new = head[:a] + ' %s="%s"' % (attribute, value)
    return text[:m.start()] + new + text[m.end():]


def drop_attr(text, rng, element, attribute):
    spans = [m for m in re.finditer(r'<%s\b[^>]*?\s%s="[^"]*"' % (element, attribute), text)]
    if not spans:
        raise LookupError('no <%s %s=...>' % (element, attribute))
    m = rng.choice(spans)
    head = m.group(0)
    a = head.rindex(' %s="' % attribute)
    return text[:m.start()] + head[:a] + text[m.end():]


def redeclare(text, rng, element, needs, change):
    """Rewrites the opening tag of one `element` (chosen by rng among those whose tag has every attribute of `needs`)
    as change(tag, attributes)."""
    spans = [m for m in re.finditer(r'<%s\s[^>]*>' % element, text)
             if all(re.search(r'\s%s="' % n, m.group(0)) for n in needs)]
    if not spans:
        raise LookupError('no <%s %s>' % (element, ' '.join(needs)))
    m = rng.choice(spans)
    attributes = dict(re.findall(r'\s(\w+)="([^"]*)"', m.group(0)))
    return text[:m.start()] + change(m.group(0), attributes) + text[m.end():]


def with_attr(tag, attribute, value):
    """The opening tag with `attribute` set to `value`, added after the element's name when it has none."""
    if re.search(r'\s%s="' % attribute, tag):
        return re.sub(r'(\s%s=)"[^"]*"' % attribute, lambda m: '%s"%s"' % (m.group(1), value), tag, count=1)
    return re.sub(r'^(<\w+)', lambda m: '%s %s="%s"' % (m.group(1), attribute, value), tag, count=1)


def whole_fraction(tag, a):
    v = float(a['value'])
    fraction = v + 0.5 if 'max' not in a or v + 0.5 <= float(a['max']) else v - 0.5
    return with_attr(tag, 'value', repr(fraction))


def list_item_outside_one_of(text, rng):
    """A last item of order 0, which replaces the first, that is none of its list's oneOf values."""
    spans = [m for m in re.finditer(r'<list\s[^>]*\soneOf="[^"]*"[^>/]*>', text)]
    if not spans:
        raise LookupError('no <list oneOf> with items')
    end = text.index('</list>', rng.choice(spans).end())
    return text[:end] + '<item order="0" value="none of these"/>' + text[end:]


ATTRIBUTE_KINDS = {'number': '<number name="%s" value="1"/>', 'text': '<text name="%s" value="x"/>',
                   'bool': '<bool name="%s" value="true"/>', 'list': '<list name="%s"/>', 'map': '<map name="%s"/>'}


def declared_of_another_kind(text, rng):
    """A second declaration of one attribute's name, of another kind, at the end of <attributes>."""
    declared = re.findall(r'<(number|text|bool|list|map) name="([^"]*)"', text)
    if not declared or '</attributes>' not in text:
        raise LookupError('no attribute declarations')
    kind, name = rng.choice(declared)
    other = rng.choice(sorted(k for k in ATTRIBUTE_KINDS if k != kind))
    end = text.index('</attributes>')
    return text[:end] + ATTRIBUTE_KINDS[other] % name + text[end:]


def yes_no_neither(text, rng):
    """One yes/no field of a declaration set to a text that is neither true nor false."""
    kind = rng.choice(sorted(ATTRIBUTE_KINDS))
    fields = ['saved', 'unset'] + (['whole'] if kind == 'number' else []) + (['value'] if kind == 'bool' else [])
    field = rng.choice(fields)
    return redeclare(text, rng, kind, ['name'], lambda tag, a: with_attr(tag, field, rng.choice(['yes', '1', 'TRUE'])))


NOT_A_NUMBER = ['nan', 'NaN', 'inf', '-inf', '1e999', 'x']
# Integers are read by their leading digits ("1e999" reads 1), so these hold none.
NOT_AN_INT = ['nan', 'NaN', 'inf', '-inf', 'x']
ABSURD = ['2147483647', '-2147483648', '99999999999', '-1']

# ---- game.xml ----
for attr in ['width', 'height', 'awidth', 'aheight']:
    damage('stage %s 0' % attr, 'game.xml')(lambda t, r, a=attr: set_attr(t, r, 'game', a, '0'))
    damage('stage %s absurd' % attr, 'game.xml')(lambda t, r, a=attr: set_attr(t, r, 'game', a, r.choice(ABSURD)))
damage('stage scale 0', 'game.xml')(lambda t, r: set_attr(t, r, 'game', 'scale', '0'))
damage('stage scale absurd', 'game.xml')(lambda t, r: set_attr(t, r, 'game', 'scale', r.choice(ABSURD + ['nan', '100'])))
damage('first scene unknown', 'game.xml')(lambda t, r: set_attr(t, r, 'game', 'defaultSceneID', '4242'))
damage('game name missing', 'game.xml')(lambda t, r: drop_attr(t, r, 'game', 'name'))
damage('group id absurd', 'game.xml')(lambda t, r: set_attr(t, r, 'group', 'id', r.choice(['-7', '2147483647', 'x'])))
damage('collision pair of an unknown group', 'game.xml')(
    lambda t, r: set_attr(t, r, 'cgroup', 'g2', r.choice(['777', '-5', '2147483647'])))
damage('number attribute not a number', 'game.xml')(
    lambda t, r: set_attr(t, r, 'number', 'value', r.choice(NOT_A_NUMBER)))
# A declaration that contradicts itself.
damage('number attribute min above max', 'game.xml')(
    lambda t, r: redeclare(t, r, 'number', ['max'], lambda tag, a: with_attr(tag, 'min', repr(float(a['max']) + 1))))
damage('number attribute value beyond its bounds', 'game.xml')(
    lambda t, r: redeclare(t, r, 'number', ['max'], lambda tag, a: with_attr(tag, 'value', repr(float(a['max']) + 1))))
damage('whole number attribute a fraction', 'game.xml')(
    lambda t, r: redeclare(t, r, 'number', ['whole', 'value'], whole_fraction))
damage('text attribute none of its oneOf', 'game.xml')(
    lambda t, r: redeclare(t, r, 'text', ['oneOf', 'value'], lambda tag, a: with_attr(tag, 'value', 'none of these')))
damage('text attribute longer than its length', 'game.xml')(
    lambda t, r: redeclare(t, r, 'text', ['length', 'value'],
                           lambda tag, a: with_attr(tag, 'value', 'x' * (int(a['length']) + 1))))
damage('list attribute item none of its oneOf', 'game.xml')(list_item_outside_one_of)
damage('attribute bound of another kind', 'game.xml')(
    lambda t, r: redeclare(t, r, r.choice(['text', 'bool', 'list', 'map']), ['name'],
                           lambda tag, a: with_attr(tag, r.choice(['min', 'max', 'whole']), '0')))
damage('attribute declared again of another kind', 'game.xml')(declared_of_another_kind)
damage('attribute yes/no field neither', 'game.xml')(yes_no_neither)
damage('attribute length no count', 'game.xml')(
    lambda t, r: set_attr(t, r, '(?:text|list|map)', r.choice(['length', 'itemLength']),
                          r.choice(['1e20', '-1', '2.5', 'nan'])))
damage('whole number attribute unset with no whole number in its bounds', 'game.xml')(
    lambda t, r: redeclare(t, r, 'number', ['whole', 'value'],
                           lambda tag, a: re.sub(r'\svalue="[^"]*"', '',
                                                 with_attr(with_attr(with_attr(tag, 'min', '0.2'), 'max', '0.8'),
                                                           'unset', 'true'))))
damage('list item order absurd', 'game.xml')(lambda t, r: set_attr(t, r, 'item', 'order', r.choice(['-1', '99999999'])))
damage('collision shape not a number', 'game.xml')(lambda t, r: set_attr(t, r, 'shape', 'pts', 'nan,0#1,inf#1,1'))

# ---- scenes.xml ----
damage('scene id duplicated', 'scenes.xml')(lambda t, r: set_attr(t, r, 'scene', 'id', '5'))
damage('scene id absurd', 'scenes.xml')(lambda t, r: set_attr(t, r, 'scene', 'id', r.choice(['-3', 'x', '99999999999'])))
damage('scene name missing', 'scenes.xml')(lambda t, r: drop_attr(t, r, 'scene', 'name'))


# ---- scene-N.xml: the scenes that place actors ----
def actor_attr(attr, values):
    return lambda t, r: set_attr(t, r, 'actor', attr, r.choice(values), where=lambda s: ' aid=' in s)


for attr in ['x', 'y']:
    damage('actor %s not a number' % attr, 'scene')(actor_attr(attr, NOT_AN_INT))
    damage('actor %s absurd' % attr, 'scene')(actor_attr(attr, ['2147483647', '-2147483648', '99999999999']))
damage('actor scale not a number', 'scene')(
    lambda t, r: re.sub(r'(<actor aid="\d+")', r'\1 sx="%s" sy="1"' % r.choice(NOT_A_NUMBER), t, count=1))
damage('actor scale absurd', 'scene')(
    lambda t, r: re.sub(r'(<actor aid="\d+")', r'\1 sx="1e30" sy="-1e30"', t, count=1))
damage('actor angle not a number', 'scene')(actor_attr('a', NOT_AN_INT + ['99999999999']))
damage('actor type unknown', 'scene')(actor_attr('id', ['424242', '-9', 'x']))
damage('actor layer unknown', 'scene')(actor_attr('z', ['77', '-1', '2147483647']))
damage('actor id duplicated', 'scene')(actor_attr('aid', ['1']))
damage('actor position missing', 'scene')(lambda t, r: drop_attr(t, r, 'actor', 'x'))
damage('scene size 0', 'scene')(lambda t, r: set_attr(t, r, 'scene', 'width', '0'))
damage('scene size absurd', 'scene')(lambda t, r: set_attr(t, r, 'scene', 'height', r.choice(['-336', '2147483647'])))
damage('scene tile size 0', 'scene')(lambda t, r: set_attr(t, r, 'scene', 'tilew', '0'))
damage('scene gravity not a number', 'scene')(lambda t, r: set_attr(t, r, 'scene', 'gravx', r.choice(NOT_A_NUMBER)))
damage('layer opacity not a number', 'scene')(lambda t, r: set_attr(t, r, 'layer', 'opacity', r.choice(NOT_A_NUMBER + ['-50'])))
damage('layer scroll factor not a number', 'scene')(
    lambda t, r: set_attr(t, r, 'layer', 'scrollFactorX', r.choice(NOT_A_NUMBER)))
damage('layer id duplicated', 'scene')(lambda t, r: set_attr(t, r, 'layer', 'id', '0'))
damage('background colour absurd', 'scene')(lambda t, r: set_attr(t, r, 'color-bg', 'red', r.choice(['999', '-2', 'nan'])))
# Behaviour id -> the names and ids of its number and boolean attributes (read from behaviors.xml by main): a text
# attribute may hold any text, "nan" among them.
NUMERIC_ATTRIBUTES = {}


def numeric_attributes(behaviors_xml):
    out = {}
    for m in re.finditer(r'<behavior id="(-?\d+)"[^>]*>(.*?)</behavior>', behaviors_xml, re.S):
        names = out.setdefault(m.group(1), set())
        for a in re.finditer(r'<(number|boolean|int|bool) ([^>]*)>', m.group(2)):
            for key in ('id', 'name', 'fullname'):
                k = re.search(r'\b%s="([^"]*)"' % key, a.group(2))
                if k:
                    names.add(k.group(1))
    return out


def numeric_value_not_a_number(text, rng):
    """Sets one behaviour value of a number or boolean attribute to a text that is no number."""
    spans = []
    for snippet in re.finditer(r'<snippet id="(-?\d+)"[^>]*>(.*?)</snippet>', text, re.S):
        numeric = NUMERIC_ATTRIBUTES.get(snippet.group(1), set())
        for v in re.finditer(r'<value (?:name|id)="([^"]*)" val="[^"]*"', snippet.group(2)):
            if v.group(1) in numeric:
                spans.append((snippet.start(2) + v.start(), snippet.start(2) + v.end()))
    if not spans:
        raise LookupError('no number or boolean behaviour value')
    start, end = rng.choice(spans)
    head = text[start:end]
    a = head.rindex(' val="')
    return text[:start] + head[:a] + ' val="%s"' % rng.choice(NOT_A_NUMBER) + text[end:]


damage('behaviour value not a number', 'scene')(numeric_value_not_a_number)
damage('behaviour unknown', 'scene')(lambda t, r: set_attr(t, r, 'snippet', 'id', '77777'))
damage('scene truncated', 'scene')(lambda t, r: t[:len(t) * 2 // 3])

# ---- resources.xml ----
for attr in ['width', 'height']:
    damage('sprite %s 0' % attr, 'resources.xml')(lambda t, r, a=attr: set_attr(t, r, 'sprite', a, '0'))
damage('animation size not a number', 'resources.xml')(
    lambda t, r: set_attr(t, r, 'animation', r.choice(['width', 'height']), r.choice(NOT_AN_INT + ['-4', '0'])))
damage('animation frames absurd', 'resources.xml')(
    lambda t, r: set_attr(t, r, 'animation', 'numframes', r.choice(['0', '-1', '2147483647'])))
damage('animation grid 0', 'resources.xml')(lambda t, r: set_attr(t, r, 'animation', r.choice(['across', 'down']), '0'))
damage('animation durations not numbers', 'resources.xml')(
    lambda t, r: set_attr(t, r, 'animation', 'durations', r.choice(['nan', '-100', 'x,y'])))
damage('animation origin not a number', 'resources.xml')(
    lambda t, r: set_attr(t, r, 'animation', r.choice(['originx', 'originy']), r.choice(NOT_A_NUMBER)))
damage('hit box not numbers', 'resources.xml')(lambda t, r: set_attr(t, r, 'poly', 'data', '4,nan,0,16,0,inf,16,0,16'))
damage('actor type of an unknown sprite', 'resources.xml')(lambda t, r: set_attr(t, r, 'actor', 'sprite', '4242424'))
damage('actor type of an unknown group', 'resources.xml')(lambda t, r: set_attr(t, r, 'actor', 'gid', '777'))
damage('actor type mass not a number', 'resources.xml')(
    lambda t, r: set_attr(t, r, 'actor', r.choice(['mass', 'fric', 'rest', 'ldamp']), r.choice(NOT_A_NUMBER)))
damage('sound volume not a number', 'resources.xml')(
    lambda t, r: set_attr(t, r, 'sound', r.choice(['volume', 'pan']), r.choice(NOT_A_NUMBER + ['-3'])))
damage('resource id duplicated', 'resources.xml')(lambda t, r: set_attr(t, r, 'sound', 'id', '149'))
damage('resource name missing', 'resources.xml')(lambda t, r: drop_attr(t, r, 'sprite', 'name'))
damage('resources truncated', 'resources.xml')(lambda t, r: t[:len(t) // 2])

# ---- behaviors.xml ----
damage('behaviour number default not a number', 'behaviors.xml')(
    lambda t, r: set_attr(t, r, 'number', 'defaultValue', r.choice(NOT_A_NUMBER)))
damage('behaviour class unknown', 'behaviors.xml')(lambda t, r: set_attr(t, r, 'behavior', 'class', 'scripts.NoSuchClass'))
damage('behaviour id duplicated', 'behaviors.xml')(lambda t, r: set_attr(t, r, 'behavior', 'id', '0'))
damage('behaviour attribute id absurd', 'behaviors.xml')(
    lambda t, r: set_attr(t, r, r.choice(['number', 'boolean', 'text']), 'id', r.choice(['-1', 'x'])))
damage('behaviours truncated', 'behaviors.xml')(lambda t, r: t[:len(t) // 2])


def scene_files(data):
    """The scene files that scenes.xml lists and that place actors, with their scene ids."""
    listed = {int(i) for i in re.findall(r'<scene id="(\d+)"', open(os.path.join(data, 'scenes.xml'), encoding='utf-8').read())}
    out = []
    for name in sorted(os.listdir(data)):
        m = re.fullmatch(r'scene-(\d+)\.xml', name)
        if m and int(m.group(1)) in listed and '<actor aid=' in open(os.path.join(data, name), encoding='utf-8').read():
            out.append((name, int(m.group(1))))
    return out


def run_case(game, env, timeout):
    try:
        p = subprocess.run([os.path.join(game, 'fardrift')], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=timeout)
        return p.returncode, p.stdout.decode('utf-8', 'replace'), False
    except subprocess.TimeoutExpired as e:
        return None, (e.stdout or b'').decode('utf-8', 'replace'), True


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--build', default='build')
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--count', type=int, default=60)
    ap.add_argument('--frames', type=int, default=90)
    ap.add_argument('--timeout', type=float, default=60)
    ap.add_argument('--check', action='store_true')
    ap.add_argument('--keep', help='a folder for the output of each case')
    ap.add_argument('--list', action='store_true', help='list the kinds of damage and stop')
    args = ap.parse_args()
    if args.list:
        for name, file, _, _ in DAMAGES:
            print('%-14s %s' % (file, name))
        return 0
    build = os.path.abspath(args.build)
    data = os.path.join(build, 'assets', 'data')
    if not os.path.exists(os.path.join(build, 'fardrift')):
        print('damage-round: no game at %s' % build, file=sys.stderr)
        return 2
    scenes = scene_files(data)
    NUMERIC_ATTRIBUTES.update(numeric_attributes(open(os.path.join(data, 'behaviors.xml'), encoding='utf-8').read()))
    rng = random.Random(args.seed)
    # Every kind once before any kind twice, in a seeded order.
    plan = []
    while len(plan) < args.count:
        kinds = list(range(len(DAMAGES)))
        rng.shuffle(kinds)
        plan += kinds
    plan = plan[:args.count]

    work = tempfile.mkdtemp(prefix='fd-damage-')
    game = os.path.join(work, 'game')
    os.makedirs(os.path.join(game, 'assets'))
    shutil.copy2(os.path.join(build, 'fardrift'), game)
    shutil.copy2(os.path.join(build, 'manifest'), game)
    for entry in os.listdir(os.path.join(build, 'assets')):
        if entry != 'data':
            os.symlink(os.path.join(build, 'assets', entry), os.path.join(game, 'assets', entry))
    counts = {'crash': 0, 'hang': 0, 'named': 0, 'silent': 0, 'skipped': 0}
    try:
        for n, kind in enumerate(plan, 1):
            name, pattern, scene, hurt = DAMAGES[kind]
            # A scene damage goes to the first scene file, in a seeded order, that it changes.
            candidates = rng.sample(scenes, len(scenes)) if pattern == 'scene' else [(pattern, scene)]
            gamedata = os.path.join(game, 'assets', 'data')
            shutil.rmtree(gamedata, ignore_errors=True)
            shutil.copytree(data, gamedata)
            damaged = None
            for file, scene in candidates:
                path = os.path.join(gamedata, file)
                text = open(path, encoding='utf-8').read()
                try:
                    damaged = hurt(text, rng)
                except LookupError:
                    continue
                if damaged != text:
                    break
                damaged = None
            if damaged is None:
                counts['skipped'] += 1
                print('%3d  skipped  %-14s %s (nothing to damage)' % (n, pattern, name))
                continue
            open(path, 'w', encoding='utf-8').write(damaged)
            home = os.path.join(work, 'home')
            shutil.rmtree(home, ignore_errors=True)
            os.makedirs(home)
            env = dict(os.environ, HOME=home, XDG_DATA_HOME=home, FD_HEADLESS='1', FD_HEADLESS_FRAMES=str(args.frames),
                       SDL_AUDIODRIVER='dummy')
            if scene is not None:
                env['FD_START_SCENE'] = str(scene)
            status, output, hung = run_case(game, env, args.timeout)
            named_lines = [l for l in output.splitlines() if 'assets/data/' + file in l]
            if hung:
                verdict = 'hang'
            elif status is None or status < 0 or status >= 128 and status != 255 or 'Sanitizer' in output \
                    or 'runtime error' in output:
                verdict = 'crash'
            elif named_lines:
                verdict = 'named'
            else:
                verdict = 'silent'
            counts[verdict] += 1
            said = named_lines[0] if named_lines else (output.strip().splitlines() or [''])[-1]
            print('%3d  %-7s  %-14s %-40s exit %-4s %s' % (n, verdict, file, name, 'none' if hung else status,
                                                        said[:200]))
            if args.keep:
                os.makedirs(args.keep, exist_ok=True)
                with open(os.path.join(args.keep, 'case-%03d.txt' % n), 'w', encoding='utf-8') as f:
                    f.write('%s: %s (scene %s)\n\n%s' % (file, name, scene, output))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print('seed %d, %d cases: %d crashed, %d hung, %d named their file, %d said nothing, %d skipped' % (
        args.seed, len(plan), counts['crash'], counts['hang'], counts['named'], counts['silent'], counts['skipped']))
    if args.check and (counts['crash'] or counts['hang'] or counts['silent']):
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
