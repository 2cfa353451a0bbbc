"""The templates of the settings and support screens, the piggy bank, the wheel of fortune, the chest and gate
previews, the express barrel offer, the mineshaft screens and the debug panel (written by uigen.py)."""
import uigen as u
from uigen import (node, box, full, top_stretch, image, label, button, text_button, dim, screen, ui, icon,
                   INK, SLATE_DARK, SLATE, CREAM, PARCHMENT, GOLD, WHITE, SHADOW, SELF)

RED = '#E8505B'
GREEN = '#58C35A'

def close_button(name='CloseBtn', x=-10, y=-10):
    return node(name, box(x, y, 110, 110, anchor=(1, 1), pivot=(0.5, 0.5)), [image(ui('button_close')), button()])

def frame(w, h, title, children, y=0, sprite='panel_frame'):
    return node('Frame', box(0, y, w, h), [image(ui(sprite), sliced=48)],
                [node('Title', top_stretch(-36, 100), [label(title, 60, INK)])] + list(children))

def switch(off_sprite, on_sprite, disabled_sprite=None):
    """A SpriteSwitchButton whose own image takes the sprite of its state (Active, Highlight, Disabled)."""
    return {'$type': 'SpriteSwitchButton', 'targetImages': [SELF], 'activeSprites': [ui(off_sprite)],
            'highlightSprites': [ui(on_sprite)], 'disabledSprites': [ui(disabled_sprite or off_sprite)]}

def input_field(name, rect, placeholder, align=0):
    return node(name, rect, [image(ui('input_frame'), sliced=36),
                             {'$type': 'InputField', 'targetGraphic': SELF, 'textComponent': '@self/Text',
                              'placeholder': '@self/Placeholder'}], [
        node('Placeholder', full(24), [label(placeholder, 40, '#A9A3AD', bold=False, align=align)]),
        node('Text', full(24), [label('', 40, INK, bold=False, align=align, wrap=True)]),
    ])

# --- settings and support ---
def setting_view():
    def row(y, title, name):
        return node(name + 'Row', box(0, y, 760, 130), [], [
            node('Label', box(-150, 0, 440, 110), [label(title, 52, INK, align=3)]),
            node(name, box(220, 0, 200, 104), [image(ui('toggle_off')), button()]),
        ])
    rows = [row(300, 'SOUND', 'SoundBtn'), row(150, 'VIBRATION', 'VibrationBtn')]
    doc = screen('SettingView', 'Settings/Prefabs', [{'$type': 'SettingView',
        'SoundBtn': 'Frame/SoundBtnRow/SoundBtn', 'VibrationBtn': 'Frame/VibrationBtnRow/VibrationBtn',
        'SupportBtn': 'Frame/SupportBtn', 'PrivacyPolicyBtn': 'Frame/PrivacyPolicyBtn',
        'DeleteAcountBtn': 'Frame/DeleteAcountBtn', 'CloseBtn': 'Frame/CloseBtn'}], [
        dim(),
        frame(900, 1100, 'SETTINGS', rows + [
            text_button('SupportBtn', box(0, -40, 620, 140), 'button_active', 'SUPPORT'),
            text_button('PrivacyPolicyBtn', box(0, -210, 620, 130), 'button_secondary', 'PRIVACY POLICY', 46),
            text_button('DeleteAcountBtn', box(0, -370, 620, 130), 'button_danger', 'DELETE ACCOUNT', 46),
            close_button(),
        ])])
    # the switches draw their state on their own image
    for r in doc['doc']['children'][1]['children'][1:3]:
        btn = r['children'][1]
        btn['components'].append(switch('toggle_off', 'toggle_on'))
    return doc

def support_view():
    send = node('SupportBtn', box(0, 70, 480, 140, anchor=(0.5, 0), pivot=(0.5, 0)),
                [image(ui('button_active'), sliced=36), button(),
                 switch('button_active', 'button_active', 'button_disabled')],
                [node('Text', full(), [label('SEND', 52, CREAM)])])
    return screen('SupportView', 'Settings/Prefabs', [{'$type': 'SupportView',
        'InputFieldEmail': 'Frame/InputFieldEmail', 'InputFieldContent': 'Frame/InputFieldContent',
        'Tips': 'Frame/Counter/Tips', 'SupportBtn': 'Frame/SupportBtn', 'CloseBtn': 'Frame/CloseBtn'}], [
        dim(),
        frame(940, 1280, 'SUPPORT', [
            node('EmailTitle', box(-230, 420, 400, 60), [label('Your e-mail', 40, INK, align=3)]),
            input_field('InputFieldEmail', box(0, 330, 820, 110), 'name@example.com', align=3),
            node('ContentTitle', box(-230, 230, 400, 60), [label('Your message', 40, INK, align=3)]),
            input_field('InputFieldContent', box(0, -60, 820, 520), 'Tell us what happened...'),
            node('Counter', box(290, -350, 240, 70), [image(ui('toast_frame'), sliced=30, raycast=False)], [
                node('Tips', full(8), [label('0 / 300', 36, WHITE)])]),
            send,
            close_button(),
        ], sprite='tip_frame')])

SCREENS = [setting_view, support_view]


# --- piggy bank ---
def progress_bar(name, rect, amount=0.5):
    return node(name, rect, [image(ui('bar_back'), sliced=22), {'$type': 'RectMask2D'},
                             {'$type': 'ProgressBar', 'fillImage': '@self/Fill', 'rectTransform': '@self/Fill',
                              'fillAmount': amount, 'leftPadding': 6, 'rightPadding': 6, 'topPadding': 6,
                              'bottomPadding': 6}],
                [node('Fill', full(6), [image(ui('bar_fill'), sliced=18, raycast=False)])])

def piggy_info():
    stars = node('Stars', box(0, 300, 700, 300), [], [
        node('Star1', box(-260, 40, 90, 90), [image(ui('star'), raycast=False)]),
        node('Star2', box(250, 80, 70, 70), [image(ui('star'), raycast=False)]),
        node('Star3', box(200, -100, 60, 60), [image(ui('star'), raycast=False)]),
    ])
    buy = node('BuyBtn', box(0, 80, 520, 150, anchor=(0.5, 0), pivot=(0.5, 0)),
               [image(ui('button_highlight'), sliced=36), button(),
                switch('button_highlight', 'button_highlight', 'button_disabled')], [
        node('Price', full(), [label('$3.99', 60, INK)]),
        node('BestIcon', box(-10, 10, 150, 64, anchor=(1, 1), pivot=(0.5, 0.5)), [image(ui('badge'), sliced=20, raycast=False)],
             [node('Text', full(), [label('BEST', 34, CREAM)])]),
    ])
    return screen('PiggyBankInfoView', 'PiggyBank/Prefabs', [{'$type': 'PiggyBankInfoView',
        'FadeBtn': 'FadeBtn', 'LaterBtn': 'Frame/LaterBtn', 'InfoBtn': 'Frame/InfoBtn',
        'PigIconList': [ui('piggy_0'), ui('piggy_1'), ui('piggy_2')],
        'FullTip': 'Frame/FullTip', 'LightRays': 'Frame/LightRays', 'PiggyIcon': 'Frame/PiggyIcon',
        'Stars': 'Frame/Stars', 'FullIcon': 'Frame/FullIcon', 'IconTips': 'Frame/GemsBadge/IconTips',
        'ProgressBar': 'Frame/ProgressBar', 'Progress1Count': 'Frame/ProgressMarks/Mid/Progress1Count',
        'Progress2Count': 'Frame/ProgressMarks/End/Progress2Count', 'BuyBtn': 'Frame/BuyBtn',
        'Price': 'Frame/BuyBtn/Price', 'BestIcon': 'Frame/BuyBtn/BestIcon', 'BuyTip': 'Frame/BuyTip'}], [
        dim('FadeBtn', button_too=True),
        frame(940, 1320, 'PIGGY BANK', [
            node('LightRays', box(0, 250, 760, 760), [image(ui('light_rays'), raycast=False)]),
            stars,
            node('PiggyIcon', box(0, 250, 420, 368), [image(ui('piggy_0'), raycast=False, preserve=True)]),
            node('FullIcon', box(230, 420, 200, 80), [image(ui('badge'), sliced=20, raycast=False)],
                 [node('Text', full(), [label('FULL!', 40, CREAM)])]),
            node('GemsBadge', box(0, 30, 360, 96), [image(ui('toast_frame'), sliced=30, raycast=False)], [
                node('Gem', box(-120, 0, 72, 72), [image(icon('Icon_3'), raycast=False, preserve=True)]),
                node('IconTips', box(30, 0, 220, 80), [label('0', 52, GOLD)]),
            ]),
            progress_bar('ProgressBar', box(0, -90, 760, 64), 0), 
            node('FullTip', box(0, -250, 820, 110), [label('', 40, INK, bold=False, wrap=True)]),
            node('BuyTip', box(0, -340, 820, 70), [label('Collect 100 gems to open it', 36, '#7D7782', bold=False)]),
            buy,
            node('InfoBtn', box(60, -60, 96, 96, anchor=(0, 1), pivot=(0.5, 0.5)), [image(ui('button_secondary'), sliced=36), button()],
                 [node('Text', full(), [label('?', 56, CREAM)])]),
            node('LaterBtn', box(-10, -10, 110, 110, anchor=(1, 1), pivot=(0.5, 0.5)), [image(ui('button_close')), button()]),
        ])])

def _piggy_marks(doc):
    kids = doc['doc']['children'][1]['children']
    i = next(n for n, c in enumerate(kids) if c['name'] == 'ProgressBar')
    kids.insert(i + 1, node('ProgressMarks', box(0, -90, 760, 64), [], [
        node('Mid', box(0, 0, 10, 84, anchor=(0.2, 0.5)), [image(color=INK, raycast=False)],
             [node('Progress1Count', box(0, -62, 140, 50), [label('100', 36, INK)])]),
        node('End', box(-5, 0, 10, 84, anchor=(1, 0.5)), [image(color=INK, raycast=False)],
             [node('Progress2Count', box(0, -62, 140, 50), [label('500', 36, INK)])]),
    ]))
    return doc

def piggy_info_view():
    return _piggy_marks(piggy_info())

def piggy_anims():
    return screen('PiggyBankAnimsView', 'PiggyBank/Prefabs', [{'$type': 'PiggyBankAnimsView', 'Pig': 'Pig',
        'BrokenPig': 'BrokenPig', 'Burst': 'Burst', 'ShakeSeconds': 1.2, 'BreakSeconds': 0.8},
        image(color=SHADOW + 'CC')], [
        node('Rays', box(0, 80, 900, 900), [image(ui('light_rays'), raycast=False)]),
        node('Pig', box(0, 80, 480, 420), [image(ui('piggy_2'), raycast=False, preserve=True)]),
        node('BrokenPig', box(0, 60, 520, 456), [image(ui('piggy_broken'), raycast=False, preserve=True)], active=False),
        node('Burst', box(0, 300, 700, 300), [], [
            node('Gem1', box(-220, 60, 120, 120), [image(icon('Icon_3'), raycast=False, preserve=True)]),
            node('Gem2', box(0, 140, 140, 140), [image(icon('Icon_3'), raycast=False, preserve=True)]),
            node('Gem3', box(220, 40, 120, 120), [image(icon('Icon_3'), raycast=False, preserve=True)]),
        ], active=False),
        node('Title', box(0, -260, 1000, 120), [label('OPENING THE PIGGY BANK!', 64, GOLD)]),
    ])

def piggy_rules():
    rules = ('Every level you play drops piggy gems into the bank.\n\n'
             'From 100 gems on you can open it and take every gem inside.\n\n'
             'A full bank holds 500 gems: open it before it is full so nothing is wasted.')
    return screen('PiggyBankRulesView', 'PiggyBank/Prefabs', [{'$type': 'PiggyBankRulesView', 'FadeBtn': 'FadeBtn',
        'BtnClose': 'Frame/BtnClose'}], [
        dim('FadeBtn', button_too=True),
        frame(880, 900, 'HOW IT WORKS', [
            node('Rules', box(0, -30, 760, 600), [label(rules, 42, INK, bold=False, wrap=True)]),
            close_button('BtnClose'),
        ], sprite='tip_frame')])

SCREENS += [piggy_info_view, piggy_anims, piggy_rules]
