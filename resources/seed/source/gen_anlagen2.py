#!/usr/bin/env python3
# Writes resources/Anlagen2.adb (the component kinds of the DIN V 18599 transfer with their
# parameter texts, labels, units, decimals, positions and limits) from plant_kinds18599.txt, and
# the kinds' input rows (resources/anlagen2input.adb with the DataPage, ComboData, UseE, ETR and
# OrderNr columns of Anlagen2.adb) from plant_inputs18599.txt, in the tables' field order. Fields the
# files do not give stay empty. Run from the repository root:
# python3 resources/seed/source/gen_anlagen2.py
import json

SRC = 'resources/seed/source/plant_kinds18599.txt'
INPUTS = 'resources/seed/source/plant_inputs18599.txt'
OUT = 'resources/Anlagen2.adb'
OUT_INPUT = 'resources/anlagen2input.adb'

tables = json.load(open('resources/schema/Data.json', encoding='utf-8'))['tables']
fields = [f for t in tables if t['name'] == 'Anlagen2Tabelle' for f in t['fields']]
names = [f['name'] for f in fields]
types = {f['name'].upper(): f['type'] for f in fields}
input_fields = [f for t in tables if t['name'] == 'EnergieInputTabelle2' for f in t['fields']]
input_names = [f['name'] for f in input_fields]
types.update({'INPUT.' + f['name'].upper(): f['type'] for f in input_fields})


def escape(text):
    return ''.join('%%%02X' % ord(c) if c in '"%' or ord(c) < 32 else c for c in text)


def cell(name, value, prefix=''):
    if value is None or value == '':
        return ''
    t = types[prefix + name.upper()]
    if t in ('string', 'memo'):
        return '"%s"' % escape(value)
    if t == 'bool':
        return 'True' if value else 'False'
    return str(value)


# groups of parameters shared by several kinds: "@group" under a kind, "group;..." lines give them
kinds, groups, current = [], {}, None
for line in open(SRC, encoding='utf-8'):
    line = line.rstrip('\n')
    if not line or line.startswith('#'):
        continue
    p = line.split(';')
    if p[0] == 'kind':
        current = {'Name': p[1], 'Typ': int(p[2]), 'Funktion': int(p[3]), 'SubTyp': int(p[4]),
                   'bForWG': p[5] == '1', 'bForNWG': p[6] == '1', 'Text': p[7], 'W': [], 'groups': []}
        kinds.append(current)
    elif p[0] == 'W':
        current['W'].append(p[1:])
    elif p[0].startswith('@'):
        current['groups'].append(p[0][1:])
    else:
        groups.setdefault(p[0], []).append(p[1:])


# input rows: "Name;field;control;label;items"; "@group" in place of a name or items, "=name;..."
# gives a list, "@group=Names" the kinds of a group
lists, members, raw = {}, {}, []
for line in open(INPUTS, encoding='utf-8'):
    line = line.rstrip('\n')
    if not line or line.startswith('#'):
        continue
    if line.startswith('='):
        name, value = line[1:].split(';', 1)
        lists[name] = value
    elif line.startswith('@') and '=' in line.split(';')[0]:
        name, value = line[1:].split('=', 1)
        members[name] = value.split(',')
    else:
        raw.append(line.split(';'))
inputs = {}
for p in raw:
    names_of = members[p[0][1:]] if p[0].startswith('@') else [p[0]]
    for name in names_of:
        entry = inputs.setdefault(name, {'rows': [], 'carriers': None})
        if p[2] == 'E':
            codes = lists[p[3][1:]] if p[3].startswith('@') else p[3]
            entry['carriers'] = [int(c) for c in codes.split(',')]
            continue
        text = p[4] if len(p) > 4 else ''
        if text.startswith('@'):
            text = lists[text[1:]]
        items = [i for i in text.split('|') if i]
        for i in items:
            assert i.count('=') == 1, (name, i)
        assert int(p[2]) != 2 or items, (name, p[1])
        entry['rows'].append((p[1], int(p[2]), p[3], items))
known = {k['Name'] for k in kinds}
assert set(inputs) <= known, set(inputs) - known
order = 1


def key(n, field):
    # the table spells W1text..W9text and W10Text..W12Text
    return next(x for x in names if x.upper() == ('W%d%s' % (n, field)).upper())


out = [','.join('"%s"' % n for n in names) + ',']
for k in kinds:
    values = {n: '' for n in names}
    for f in ('Name', 'Typ', 'Funktion', 'SubTyp', 'bForWG', 'bForNWG', 'Text'):
        values[f] = k[f]
    params = k['W'] + [w for g in k['groups'] for w in groups[g]]
    for pos, (n, text, label, unit, prec, lo, hi) in enumerate(params, start=1):
        n = int(n)
        values[key(n, 'text')] = text
        values[next(x for x in names if x.upper() == 'LABEL%d' % n)] = label
        values[key(n, 'Einh')] = unit
        values[next(x for x in names if x.upper() == 'PREC%d' % n)] = int(prec)
        values[next(x for x in names if x.upper() == 'POS%d' % n)] = pos
        values[key(n, 'Min')] = lo
        values[key(n, 'Max')] = hi
    inp = inputs.get(k['Name'], {})
    if inp.get('rows'):
        values['DataPage'] = k['Name']
        sections = ['\r\n'.join(['[%s]' % f] + items) for f, _, _, items in inp['rows'] if items]
        values['ComboData'] = '\r\n'.join(sections)
    if inp.get('carriers'):
        values['UseE'] = True
        values['ETR'] = ''.join('1' if c in inp['carriers'] else '0' for c in range(1, 21))
    values['OrderNr'] = order
    order += 1
    out.append(','.join(cell(n, values[n]) for n in names) + ',')
open(OUT, 'w', encoding='utf-8', newline='').write('\r\n'.join(out) + '\r\n')

# the input rows: one per field, in the file's order, one under the other
rows = [','.join('"%s"' % n for n in input_names) + ',']
for k in kinds:
    inp = inputs.get(k['Name'], {})
    for n, (f, control, label, items) in enumerate(inp.get('rows', []), start=1):
        v = {x: '' for x in input_names}
        v.update({'DataPage': k['Name'], 'Typ': control, 'Row': n - 1, 'Col': 0, 'Size': 4 if control == 2 else 3,
                  'Label': label, 'Field': f, 'IniSection': f if items else '', 'Tag': n, 'TabStop': n,
                  'Name': k['Name'] + f})
        rows.append(','.join(cell(x, v[x], 'INPUT.') for x in input_names) + ',')
open(OUT_INPUT, 'w', encoding='utf-8', newline='').write('\r\n'.join(rows) + '\r\n')
