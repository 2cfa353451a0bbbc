#!/usr/bin/env python3
"""Writes the screen templates of the DefaultPackage from the compact descriptions in screens.py.

    python3 tools/uigen/uigen.py          # rewrites every described template and their aliases

The written .template files are what the game loads (and what is committed); this script only saves typing.
Each screen is written at its folder under Assets/MorvaneAssets/Modules/GUI/ and gets an alias equal to its
Name in aliases.json (other aliases there are kept). Layout is in pixels of the 1080x1920 reference canvas.
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
PACKAGE = os.path.join(ROOT, 'content', 'packages', 'DefaultPackage')
GUI = 'Assets/MorvaneAssets/Modules/GUI'
UI_ATLAS = 'Assets/MorvaneAssets/Packages/Arts/Atlas/UIAtlas.png'
ICON_ATLAS = 'Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png'

# The palette (content/art/palette.txt) for flat colours and text.
INK, SLATE_DARK, SLATE, CREAM, PARCHMENT = '#2B2233', '#3D3347', '#524661', '#FFF8EC', '#F6E7CB'
GOLD, WHITE, SHADOW = '#FFD23F', '#FFFFFF', '#1A1420'

def ui(name):
    return f'{UI_ATLAS}/{name}'

def icon(name):
    return f'{ICON_ATLAS}/{name}'

# --- rectangles ---
def full(inset=0):
    return {'anchorMin': [0, 0], 'anchorMax': [1, 1], 'pivot': [0.5, 0.5],
            'sizeDelta': [-2 * inset, -2 * inset]}

def box(x, y, w, h, anchor=(0.5, 0.5), pivot=None):
    return {'anchorMin': list(anchor), 'anchorMax': list(anchor), 'pivot': list(pivot or anchor),
            'anchoredPosition': [x, y], 'sizeDelta': [w, h]}

def top_stretch(y, h):
    return {'anchorMin': [0, 1], 'anchorMax': [1, 1], 'pivot': [0.5, 1], 'anchoredPosition': [0, y],
            'sizeDelta': [0, h]}

# --- components ---
def image(sprite=None, color=WHITE, sliced=None, raycast=True, preserve=False):
    c = {'$type': 'Image', 'color': color, 'raycastTarget': raycast}
    if sprite:
        c['sprite'] = sprite
    if sliced is not None:
        c['type'] = 1
        c['border'] = [sliced] * 4
    if preserve:
        c['preserveAspect'] = True
    return c

def label(text, size, color=INK, bold=True, align=4, wrap=False):
    c = {'$type': 'Label', 'text': text, 'fontSize': size, 'bold': bold, 'alignment': align, 'color': color,
         'raycastTarget': False}
    if wrap:
        c['wrap'] = True
    return c

SELF = '@self'  # replaced by the path of the object that carries the component

def button(target=SELF):
    return {'$type': 'Button', 'targetGraphic': target}

def node(name, rect, components=(), children=(), active=True):
    n = {'name': name, 'rectTransform': rect, 'components': list(components)}
    if children:
        n['children'] = list(children)
    if not active:
        n['active'] = False
    return n

# --- pieces ---
def dim(name='Dim', alpha='A6', button_too=False):
    comps = [image(color=SHADOW + alpha)]
    if button_too:
        comps.append(button())
    return node(name, full(), comps)

def text_button(name, rect, sprite, text, text_size=52, text_color=CREAM):
    return node(name, rect, [image(ui(sprite), sliced=36), button()],
                [node('Text', full(), [label(text, text_size, text_color)])])

def screen(name, folder, components, children, level_note=''):
    return {'folder': folder, 'doc': node(name, full(), components, children)}

def currency(name, x, sprite, multi=False, plus=False, small=False, active=True, width=300):
    w = width
    kids = [node('Back', full(), [image(ui('toast_frame'), sliced=40, raycast=False)]),
            node('Icon', box(-w / 2 + 36, 0, 68 if not small else 56, 68 if not small else 56),
                 [image(icon(sprite), raycast=False, preserve=True)]),
            node('Text', box(18, 0, w - 80, 70), [label('0', 40 if not small else 34, CREAM)])]
    if multi:
        kids.append(node('Multi', box(w / 2 - 10, 40, 70, 44), [image(ui('badge'), sliced=24, raycast=False),
                                                               label('x2', 30, INK)], active=False))
    kids.append(node('Plus', box(w / 2 - 4, 0, 56, 56), [image(ui('button_highlight'), sliced=24), button()],
                     [node('Text', full(), [label('+', 44, INK)])], active=plus))
    return node(name, box(x, 0, w, 90), [], kids, active)

def currency_bar(rect, green=False, blue=False, gems_to_store=True, name='CommonTopHUD'):
    """A screen's currency bar (CommonTopHUD): gold and gems, the elixirs when asked, the gem store shortcut."""
    hud = '@self'
    slots = [('Gold', 'Icon_1_Gold', dict(multi=True, width=250)), ('Gems', 'Icon_3', dict(plus=gems_to_store, width=240))]
    if green:
        slots.append(('Green', 'Icon_Elixir_Green', dict(small=True, width=140)))
    if blue:
        slots.append(('Blue', 'Icon_Elixir_Blue', dict(small=True, width=140)))
    widths = [o['width'] for _, _, o in slots]
    gap = 40
    x = -(sum(widths) + gap * (len(widths) - 1)) / 2
    kids = []
    for (slot, sprite, opts), w in zip(slots, widths):
        kids.append(currency(slot, x + w / 2, sprite, **opts))
        x += w + gap
    if not green:
        kids.append(currency('Green', 0, 'Icon_Elixir_Green', small=True, active=False))
    if not blue:
        kids.append(currency('Blue', 0, 'Icon_Elixir_Blue', small=True, active=False))
    kids.append(currency('Silver', 0, 'Icon_Silver', active=False))
    return node(name, rect, [
        {'$type': 'CommonTopHUD', 'HasGoldCoins': True, 'GoldCoinsTxt': hud + '/Gold/Text',
         'GoldCoinsIcon': hud + '/Gold/Icon', 'GoldMultiTxt': hud + '/Gold/Multi',
         'HasSilverCoins': False, 'SilverCoinsTxt': hud + '/Silver/Text', 'SilverCoinsIcon': hud + '/Silver/Icon',
         'HasGems': True, 'GemsTxt': hud + '/Gems/Text', 'GemsIcon': hud + '/Gems/Icon', 'GemsToStore': gems_to_store,
         'GemToStoreBtn': hud + '/Gems/Plus', 'HasElexirsGreen': green, 'ElexirsGreenTxt': hud + '/Green/Text',
         'ElexirsGreenIcon': hud + '/Green/Icon', 'ElexirsGreenToStore': False,
         'ElexirsGreenToStoreBtn': hud + '/Green/Plus', 'HasElexirsBlue': blue,
         'ElexirsBlueTxt': hud + '/Blue/Text', 'ElexirsBlueToStore': False,
         'ElexirsBlueToStoreBtn': hud + '/Blue/Plus'}], kids)

# --- the screens ---
def confirm_tips():
    return screen('ConfirmTipsView', 'Tips/Prefabs', [{'$type': 'ConfirmTipsView', 'Message': 'Frame/Message',
        'Title': 'Frame/Title', 'NoBtn': 'Frame/NoBtn', 'YesBtn': 'Frame/YesBtn'}], [
        dim(),
        node('Frame', box(0, 0, 880, 640), [image(ui('tip_frame'), sliced=48)], [
            node('Header', top_stretch(0, 120), [image(ui('tip_header'), sliced=40, raycast=False)]),
            node('Title', top_stretch(-10, 100), [label('', 54, CREAM)]),
            node('Message', box(0, 20, 760, 280), [label('', 46, INK, bold=False, wrap=True)]),
            text_button('NoBtn', box(-190, 60, 340, 130, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_danger', 'NO'),
            text_button('YesBtn', box(190, 60, 340, 130, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_active', 'YES'),
        ])])

def info_tips():
    return screen('InfoTipsView', 'Tips/Prefabs', [{'$type': 'InfoTipsView', 'Tips': 'Frame/Tips', 'OkBtn': 'Frame/OkBtn'}], [
        dim(),
        node('Frame', box(0, 0, 880, 580), [image(ui('tip_frame'), sliced=48)], [
            node('Header', top_stretch(0, 120), [image(ui('tip_header'), sliced=40, raycast=False)]),
            node('Heading', top_stretch(-10, 100), [label('NOTICE', 54, CREAM)]),
            node('Tips', box(0, 30, 760, 260), [label('', 44, INK, bold=False, wrap=True)]),
            text_button('OkBtn', box(0, 60, 380, 130, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_active', 'OK'),
        ])])

def new_mechanic():
    return screen('NewMechanicUnlockedView', 'Tips/Prefabs', [{'$type': 'NewMechanicUnlockedView',
        'FadeWindowLight': 'FadeWindowLight', 'Icon': 'Card/Icon', 'Mechanic': 'Card/Mechanic'}], [
        node('FadeWindowLight', full(), [image(color=SHADOW + 'CC'), button()]),
        node('Card', box(0, 60, 900, 900), [], [
            node('Heading', box(0, 330, 900, 110), [label('NEW FEATURE UNLOCKED!', 64, GOLD)]),
            node('Rays', box(0, 20, 640, 640), [image(ui('light_rays'), raycast=False)]),
            node('Icon', box(0, 20, 300, 300), [image(icon('Fun_01'), raycast=False, preserve=True)]),
            node('Mechanic', box(0, -250, 900, 110), [label('', 60, CREAM)]),
            node('Hint', box(0, -380, 900, 80), [label('Tap anywhere to continue', 40, PARCHMENT, bold=False)]),
        ])])

def not_enough_gems():
    return screen('NotEnoughGemsView', 'Tips/Prefabs', [{'$type': 'NotEnoughGemsView', 'FadeBtn': 'FadeBtn',
        'CloseBtn': 'Frame/CloseBtn', 'ToStoreBtn': 'Frame/ToStoreBtn'}], [
        dim('FadeBtn', button_too=True),
        node('Frame', box(0, 0, 880, 760), [image(ui('panel_frame'), sliced=48)], [
            node('Title', top_stretch(-40, 100), [label('NOT ENOUGH GEMS', 58, INK)]),
            node('Gem', box(0, 90, 240, 240), [image(icon('Icon_3'), raycast=False, preserve=True)]),
            node('Message', box(0, -100, 760, 120), [label('Get more gems in the store.', 44, INK, bold=False, wrap=True)]),
            text_button('ToStoreBtn', box(0, 60, 440, 140, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_highlight',
                        'TO STORE', text_color=INK),
            node('CloseBtn', box(-10, -10, 110, 110, anchor=(1, 1), pivot=(0.5, 0.5)), [image(ui('button_close')), button()]),
        ])])

def curtain(name, back, title, sub):
    kids = []
    if title:
        kids += [node('Logo', box(0, 160, 360, 360), [image(ui('logo_pick'), raycast=False, preserve=True)]),
                 node('Title', box(0, -120, 1000, 140), [label(title, 80, CREAM)])]
    if sub:
        kids.append(node('Sub', box(0, -240, 1000, 90), [label(sub, 44, PARCHMENT, bold=False)]))
    return screen(name, 'Loading/Prefabs', [{'$type': name}, image(color=back)], kids)

def network_loading():
    return screen('NetworkLoadingView', 'Loading/Prefabs', [{'$type': 'NetworkLoadingView'}, image(color=SHADOW + '80')], [
        node('Panel', box(0, 0, 520, 300), [image(ui('toast_frame'), sliced=40)], [
            node('Spinner', box(0, 40, 140, 140), [image(ui('spinner'), raycast=False)]),
            node('Text', box(0, -90, 500, 80), [label('CONNECTING...', 44, CREAM)]),
        ])])

def toast_view():
    return screen('SystemToastView', 'Toasts/Prefabs', [{'$type': 'SystemToastView', 'Layout': 'Layout',
        'LayoutStart': 'Layout/LayoutStart'}], [
        node('Layout', top_stretch(0, 0), [], [node('LayoutStart', box(0, 0, 10, 10, anchor=(0.5, 1)), [])]),
    ])

def toast_item():
    return {'folder': 'Toasts/Prefabs/Cell', 'doc': node('SystemToastItem', box(0, 1000, 920, 140, anchor=(0.5, 1)),
        [{'$type': 'SystemToastItem', 'Content': 'Content', 'Text': 'Content/Text'}], [
        node('Content', full(), [{'$type': 'CanvasGroup', 'alpha': 0, 'blocksRaycasts': False}], [
            node('Frame', full(), [image(ui('toast_frame'), sliced=40, raycast=False)]),
            node('Text', full(24), [label('', 44, CREAM, wrap=True)]),
        ])]), 'alias': False}

def loading_view():
    bar = node('ProgressBack', box(0, -260, 820, 64), [image(ui('bar_back'), sliced=22)], [
        node('Fill', {'anchorMin': [0, 0], 'anchorMax': [0.15, 1], 'pivot': [0, 0.5], 'sizeDelta': [-8, -8],
                      'anchoredPosition': [4, 0]}, [image(ui('bar_fill'), sliced=18)]),
    ])
    return {'folder': 'Loading', 'doc': node('LoadingView', full(), [{'$type': 'LoadingView'}, image(color=SLATE_DARK)], [
        node('Glow', box(0, 380, 820, 820), [image(ui('light_rays'), raycast=False)]),
        node('Logo', box(0, 380, 420, 420), [image(ui('logo_pick'), raycast=False, preserve=True)]),
        node('Title', box(0, 60, 1000, 170), [label('OREFALL', 120, GOLD)]),
        node('Subtitle', box(0, -50, 1000, 80), [label('Idle mining, merge by merge', 44, PARCHMENT, bold=False)]),
        bar,
        node('Tip', box(0, -360, 1000, 80), [label('Loading...', 44, CREAM)]),
    ])}

SCREENS = [loading_view, confirm_tips, info_tips, new_mechanic, not_enough_gems,
           lambda: curtain('BlackLoadingView', '#000000', '', ''),
           lambda: curtain('TransitionLoadingView', SLATE_DARK, 'NEXT MINE', 'Digging deeper...'),
           lambda: curtain('BackToGameView', SLATE, 'WELCOME BACK', 'Your miners kept digging'),
           network_loading, toast_view, toast_item]

def resolve_self(n, path=''):
    # '@self' is the carrying object's path; '@self/Child' a path below it (also inside lists).
    def fix(v):
        if isinstance(v, str) and (v == SELF or v.startswith(SELF + '/')):
            return path + v[len(SELF):] if path else v[len(SELF) + 1:]
        if isinstance(v, list):
            return [fix(e) for e in v]
        return v
    for c in n.get('components', []):
        for k, v in c.items():
            c[k] = fix(v)
    for child in n.get('children', []):
        resolve_self(child, (path + '/' if path else '') + child['name'])

def main():
    aliases_path = os.path.join(PACKAGE, 'aliases.json')
    with open(aliases_path) as f:
        aliases = json.load(f)
    import feature_screens  # the game's feature screens, in their own file (it uses the helpers above)
    import entry_screens  # the entry screens: hub, fly layer, reveal, offline claim, banner, rating
    import store_ui  # the card, store, offer and boost screens (given this module's helpers)
    described = [make() for make in SCREENS + feature_screens.SCREENS + entry_screens.SCREENS]
    described += store_ui.build(sys.modules[__name__])
    for s in described:
        doc = s['doc']
        resolve_self(doc)
        rel = f"{GUI}/{s['folder']}/{doc['name']}.template"
        path = os.path.join(PACKAGE, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            json.dump(doc, f, indent=2)
            f.write('\n')
        if s.get('alias', True):
            aliases[doc['name']] = rel
        print(rel)
    with open(aliases_path, 'w') as f:
        json.dump(aliases, f, indent=2)
        f.write('\n')
    return 0

if __name__ == '__main__':
    sys.exit(main())
