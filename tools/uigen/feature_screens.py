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

# The breaking animation: the pig shakes harder and harder, breaks at 1.2 s and the panel closes at 2 s.
PIGGY_BREAK_ANIM = 'Assets/MorvaneAssets/Modules/GUI/PiggyBank/Animations/PiggyBankBreak.asset'

def piggy_anims():
    A = 'Anim'
    gems = {'$type': 'UIParticles', 'sprite': icon('Icon_3'), 'raycastTarget': False, 'count': 9, 'spread': 3.2,
            'spin': 120, 'startScale': 0.6, 'endScale': 1.0, 'fadeFrom': 0.6}
    return screen('PiggyBankAnimsView', 'PiggyBank/Prefabs', [{'$type': 'PiggyBankAnimsView',
        'BackWindow': 'BackWindow', 'CommonTopHUD': 'CommonTopHUD', 'AnimEvents': A, 'Pig': A + '/Pig', 'BrokenPig': A + '/BrokenPig',
        'Burst': A + '/Burst'}, image(color=SHADOW + 'CC')], [
        node('BackWindow', full(), [{'$type': 'UIFeedbacks', '_Feedbacks': ['BackWindow/view_play']}], [
            node('view_play', box(0, 0, 10, 10), [{'$type': 'FeedbackPlayer', 'duration': 2.0}])]),
        node('Rays', box(0, 80, 900, 900), [image(ui('light_rays'), raycast=False)]),
        node(A, box(0, 80, 520, 456), [{'$type': 'Animator', 'controller': PIGGY_BREAK_ANIM},
                                       {'$type': 'UnitAnimEvent'}], [
            node('Pig', box(0, 0, 480, 420), [image(ui('piggy_2'), raycast=False, preserve=True)]),
            node('BrokenPig', box(0, -20, 520, 456), [image(ui('piggy_broken'), raycast=False, preserve=True)],
                 active=False),
            node('Burst', box(0, 60, 120, 120), [{'$type': 'ParticlePlayer', 'duration': 0.8, 'playOnAwake': True},
                                                 gems], active=False),
        ]),
        node('Title', box(0, -260, 1000, 120), [label('OPENING THE PIGGY BANK!', 64, GOLD)]),
        u.currency_bar(box(0, -60, 600, 100, anchor=(0.5, 1), pivot=(0.5, 1)), gems_to_store=False),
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

# --- wheel of fortune ---
def wheel_view():
    import math
    slots = []
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 265 * math.sin(a), 265 * math.cos(a)
        slots.append(node(f'Slot{i + 1}', box(round(x), round(y), 170, 170),
                          [{'$type': 'WheelRewardBox', 'Icon': '@self/Icon', 'Value': '@self/Value'}], [
            node('Icon', box(0, 22, 104, 104), [image(icon('Icon_1_Gold'), raycast=False, preserve=True)]),
            node('Value', box(0, -52, 170, 54), [label('', 34, CREAM)]),
        ]))
    bulbs = []
    for i in range(8):
        a = math.radians(i * 45)
        bulbs.append(node(f'Bulb{i + 1}', box(round(462 * math.sin(a)), round(462 * math.cos(a)), 56, 56),
                          [image(ui('bulb'), raycast=False)]))
    lights = node('LightBox', box(0, 0, 960, 960), [{'$type': 'SpinLightControl',
                  'Lights': [f'Wheel/LightBox/Bulb{i + 1}' for i in range(8)]}], bulbs)
    content = node('Content', box(0, 0, 840, 840), [image(ui('wheel_disc'), raycast=False)], [
        node('Slots', full(), [], slots)])
    wheel = node('Wheel', box(0, 170, 960, 960), [
        {'$type': 'SpinWheelControl', 'Content': 'Wheel/Content', 'AccelerationDuration': 1,
         'ConstantDuration': 4, 'DecellerationDuration': 4, 'ConstantRounds': 8, 'ExtraRounds': 1}], [
        lights, content,
        node('Arrow', box(0, 455, 120, 150), [image(ui('wheel_pointer'), raycast=False),
                                              {'$type': 'SpinArrowControl', 'Wheel': 'Wheel'}]),
    ])
    def btn(name, sprite, text, text_color=CREAM, active=True):
        n = text_button(name, box(0, -640, 560, 150), sprite, text, 54, text_color)
        if not active:
            n['active'] = False
        return n
    result = node('ResultPanel', box(0, -330, 700, 170), [image(ui('toast_frame'), sliced=30, raycast=False)], [
        node('IconBox', full(), [], [
            node('IconBoxIcon', box(-150, 0, 120, 120), [image(icon('Icon_1_Gold'), raycast=False, preserve=True)]),
            node('IconBoxTxt', box(80, 0, 360, 110), [label('', 60, GOLD)]),
        ]),
        node('AccelerateBox', full(), [], [
            node('Coin', box(-240, 0, 110, 110), [image(icon('Icon_1_Gold'), raycast=False, preserve=True)]),
            node('AccelerateBoxTxt', box(-20, 22, 300, 70), [label('', 52, GOLD)]),
            node('AccelerateBoxTxt2', box(-20, -40, 300, 50), [label('', 36, PARCHMENT, bold=False)]),
        ], active=False),
    ], active=False)
    feedbacks = node('Feedbacks', box(0, 0, 10, 10), [], [
        node('reset_fb', box(0, 0, 10, 10), [{'$type': 'FeedbackPlayer', 'duration': 0.3}]),
        node('show_reward_fb', box(0, 0, 10, 10), [{'$type': 'FeedbackPlayer', 'duration': 0.6}]),
        node('show_wheel_fb', box(0, 0, 10, 10), [{'$type': 'FeedbackPlayer', 'duration': 0.4}]),
    ])
    refs = {'$type': 'WheelOfFortuneView', 'WheelBox': 'Wheel', 'LightBox': 'Wheel/LightBox',
            'RewardContent': 'Wheel/Content/Slots', 'IconBox': 'ResultPanel/IconBox',
            'IconBoxIcon': 'ResultPanel/IconBox/IconBoxIcon', 'IconBoxTxt': 'ResultPanel/IconBox/IconBoxTxt',
            'AccelerateBox': 'ResultPanel/AccelerateBox',
            'AccelerateBoxTxt2': 'ResultPanel/AccelerateBox/AccelerateBoxTxt2',
            'AccelerateBoxTxt': 'ResultPanel/AccelerateBox/AccelerateBoxTxt', 'ResultPanel': 'ResultPanel',
            'TipsFree': 'Hints/TipsFree', 'TipsNormal': 'Hints/TipsNormal', 'SpinsText': 'Hints/SpinsText',
            'NextSpinInText': 'Hints/NextSpinInText', 'FreeBtn': 'FreeBtn', 'AdsFreeBtn': 'AdsFreeBtn',
            'AdsBtn': 'AdsBtn', 'AdsWaitBtn': 'AdsWaitBtn', 'WaitBtn': 'WaitBtn', 'NoSpinsBtn': 'NoSpinsBtn',
            'CloseBtn': 'CloseBtn', 'FunOpenAdsCard': 'FunOpenAdsCard',
            'OpenAdFreeCardBtn': 'FunOpenAdsCard/OpenAdFreeCardBtn', 'Feedbacks': 'Feedbacks', 'Timer': 'Timer',
            'CommonTopHUD': 'CommonTopHUD'}
    return screen('WheelOfFortuneView', 'Wheel/Prefabs', [refs, image(color=SLATE_DARK)], [
        node('Glow', box(0, 170, 1300, 1300), [image(ui('light_rays'), raycast=False)]),
        node('Title', top_stretch(-120, 130), [label('WHEEL OF FORTUNE', 76, GOLD)]),
        wheel, result,
        node('Hints', box(0, -470, 1000, 120), [], [
            node('TipsFree', box(0, 20, 1000, 60), [label('Your free spin of the day is ready!', 44, CREAM)]),
            node('TipsNormal', box(0, 30, 1000, 56), [label('Watch an ad for another spin', 40, PARCHMENT, bold=False)]),
            node('SpinsText', box(-200, -34, 420, 56), [label('', 40, CREAM)]),
            node('NextSpinInText', box(220, -34, 520, 56), [label('', 40, CREAM)]),
        ]),
        btn('FreeBtn', 'button_active', 'FREE SPIN'),
        btn('AdsBtn', 'button_highlight', 'SPIN  (WATCH AD)', INK, False),
        btn('AdsFreeBtn', 'button_active', 'SPIN', CREAM, False),
        btn('AdsWaitBtn', 'button_disabled', 'AD LOADING...', CREAM, False),
        btn('WaitBtn', 'button_disabled', 'SPINNING...', CREAM, False),
        btn('NoSpinsBtn', 'button_disabled', 'NO SPINS LEFT', CREAM, False),
        node('FunOpenAdsCard', box(0, -820, 700, 120), [], [
            text_button('OpenAdFreeCardBtn', box(0, 0, 520, 110), 'button_secondary', 'NO ADS: SPIN AT ONCE', 40),
        ]),
        close_button('CloseBtn', -80, -90),
        feedbacks,
        node('Timer', box(0, 0, 10, 10), [{'$type': 'SimpleUITimer', 'LoopInterval': 1}]),
        u.currency_bar(box(0, -20, 600, 100, anchor=(0.5, 1), pivot=(0.5, 1))),
    ])

SCREENS += [wheel_view]

# --- chest previews and the express barrel ---
def holder_button(name, rect, sprite, text, text_size=52, text_color=CREAM, active=True):
    """A button shown and hidden through its parent (the holder), as the express offer's buttons are."""
    h = node(name + 'Holder', rect, [], [text_button(name, full(), sprite, text, text_size, text_color)])
    if not active:
        h['active'] = False
    return h

def express_view():
    icons = [node(n, box(0, 150, 300, 300), [image(icon(s), raycast=False, preserve=True)], active=(n == 'CoinsIcon'))
             for n, s in (('CoinsIcon', 'Icon_1_Gold'), ('GemsIcon', 'Icon_3'), ('PropsIcon', 'Icon_TimeSkip_1'),
                          ('ZombieIcon', 'Icon_4'))]
    y = -330
    return screen('ExpressView', 'Express/Prefabs', [{'$type': 'ExpressView',
        'CoinsIcon': 'Frame/CoinsIcon', 'GemsIcon': 'Frame/GemsIcon', 'PropsIcon': 'Frame/PropsIcon',
        'ZombieIcon': 'Frame/ZombieIcon', 'MainValue': 'Frame/MainValue', 'NoAdsTips': 'Frame/NoAdsTips',
        'AdsGetBtn': 'Frame/AdsGetBtnHolder/AdsGetBtn', 'AdsWaitingBtn': 'Frame/AdsWaitingBtnHolder/AdsWaitingBtn',
        'ActivateBtn': 'Frame/ActivateBtnHolder/ActivateBtn',
        'AdsFreeGetBtn': 'Frame/AdsFreeGetBtnHolder/AdsFreeGetBtn', 'LaterBtn': 'Frame/LaterBtnHolder/LaterBtn',
        'Title': 'Frame/Title', 'CloseBtn': 'Frame/CloseBtn',
        'OpenAdFreeCardBtn': 'Frame/AdFreeOffer/OpenAdFreeCardBtn'}], [
        dim(),
        frame(900, 1200, 'EXPRESS DELIVERY', [
            node('Glow', box(0, 150, 560, 560), [image(ui('light_rays'), raycast=False)]),
            *icons,
            node('MainValue', box(0, -60, 700, 110), [label('', 80, INK)]),
            node('Caption', box(0, -150, 760, 70), [label('A special barrel has arrived!', 40, '#7D7782', bold=False)]),
            node('NoAdsTips', box(0, -230, 760, 70), [label('No ad is available right now. Try again later.', 36, RED, bold=False)], active=False),
            holder_button('AdsGetBtn', box(0, y, 560, 150), 'button_highlight', 'WATCH AD & GET', 50, INK),
            holder_button('AdsWaitingBtn', box(0, y, 560, 150), 'button_disabled', 'LOADING AD...', 50, CREAM, False),
            holder_button('ActivateBtn', box(0, y, 560, 150), 'button_active', 'GET', 56, CREAM, False),
            holder_button('AdsFreeGetBtn', box(0, y, 560, 150), 'button_active', 'GET FOR FREE', 52, CREAM, False),
            holder_button('LaterBtn', box(0, y, 560, 150), 'button_secondary', 'LATER', 52, CREAM, False),
            node('AdFreeOffer', box(0, -480, 600, 110), [], [
                text_button('OpenAdFreeCardBtn', full(), 'button_secondary', 'NO ADS: TAKE IT AT ONCE', 38)]),
            close_button(),
        ])])

def chest_preview_view():
    def line(y, name, text):
        return node(name + 'Line', box(0, y, 760, 100), [image(ui('toast_frame'), sliced=30, raycast=False)], [
            node('Text', box(-40, 0, 600, 90), [label(text, 40, CREAM, align=3)]),
            node(name, box(320, 0, 80, 80), [image(ui('tick'), raycast=False, preserve=True)], active=False),
        ])
    cell = node('RewardItemUI', box(0, 0, 220, 240), [{'$type': 'RewardItemUI', '_RewardImage': '@self/Image',
                                                      '_RewardName': '@self/Name',
                                                      'AtlasPath': 'Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png'}], [
        node('Back', full(), [image(ui('tip_frame'), sliced=48, raycast=False)]),
        node('Image', box(0, 30, 140, 140), [image(icon('Icon_Chest'), raycast=False, preserve=True)]),
        node('Name', box(0, -80, 210, 60), [label('', 30, INK)]),
    ], active=False)
    holder = node('FutureRewardHolder', box(0, -40, 760, 260),
                  [{'$type': 'HorizontalLayoutGroup', 'spacing': 30, 'childAlignment': 4}], [cell])
    return screen('ChestPreviewView', 'Preview/Prefabs', [{'$type': 'ChestPreviewView',
        '_RewardItemUI': 'Frame/FutureRewardHolder/RewardItemUI', 'FadeBtn': 'FadeBtn',
        'FutureRewardHolder': 'Frame/FutureRewardHolder', 'Warning': 'Frame/Warning', 'NeedHolder': 'Frame/NeedHolder',
        'Complete1Tick': 'Frame/Complete1TickLine/Complete1Tick', 'Complete2Tick': 'Frame/Complete2TickLine/Complete2Tick',
        'ActivateHolder': 'Frame/ActivateHolder', 'ActivateBtn': 'Frame/ActivateHolder/ActivateBtn',
        'ChapterTitle': 'Frame/ChapterTitle', 'CloseBtn': 'Frame/CloseBtn'}], [
        dim('FadeBtn', button_too=True),
        frame(940, 1200, '', [
            node('ChapterTitle', top_stretch(-40, 110), [label('', 60, INK)]),
            line(380, 'Complete1Tick', 'Every mineshaft opened'),
            line(260, 'Complete2Tick', 'Every chest found'),
            node('NextTitle', box(0, 140, 760, 70), [label('NEXT FORESTRY BRINGS', 42, INK)]),
            holder,
            node('Warning', box(0, -260, 800, 110), [label('All done! The next forestry is waiting for you.', 40, '#3E9B46', wrap=True)], active=False),
            node('NeedHolder', box(0, -260, 800, 110), [], [
                node('Text', full(), [label('Open every mineshaft and find every chest to move on.', 40, RED, wrap=True)])]),
            node('ActivateHolder', box(0, -420, 600, 150), [], [
                text_button('ActivateBtn', full(), 'button_active', 'GO!', 60)], active=False),
            close_button(),
        ])])

SCREENS += [express_view, chest_preview_view]

# --- mineshaft screens ---
def random_reward_info():
    return {'folder': 'Home/Prefabs/Components', 'alias': False, 'doc': node('RandomRewardInfo', box(0, 0, 200, 220),
        [{'$type': 'RandomRewardInfo', 'RewardIcon': 'Icon', 'RewardTitle': 'Title'}], [
        node('Back', full(), [image(ui('tip_frame'), sliced=48, raycast=False)]),
        node('Icon', box(0, 24, 130, 130), [image(icon('Icon_Item'), raycast=False, preserve=True)]),
        node('Title', box(0, -74, 190, 56), [label('', 38, INK)]),
    ])}

def ametrine_mineshaft_view():
    row = lambda name, y: node(name, box(0, y, 820, 230), [{'$type': 'HorizontalLayoutGroup', 'spacing': 24,
                                                              'childAlignment': 4}])
    return screen('AmetrineMineshaftView', 'Mineshaft/Prefabs', [{'$type': 'AmetrineMineshaftView',
        'FadeBtn': 'FadeBtn', 'ChestTitle': 'Frame/ChestTitle', 'RewardBox': 'Frame/RewardBox',
        'GuarantBox': 'Frame/GuarantBox', 'LockTips': 'Frame/LockTips', 'LaunchButton': 'Frame/LaunchButton',
        'BuildTitle': 'Frame/BuildTitle', 'CloseBtn': 'Frame/CloseBtn', 'DoubleIncomeBox': 'Frame/DoubleIncomeBox',
        'DoubleIncomeBtn': 'Frame/DoubleIncomeBox/DoubleIncomeBtn'}], [
        dim('FadeBtn', button_too=True),
        frame(940, 1400, '', [
            node('BuildTitle', top_stretch(-40, 110), [label('', 60, INK)]),
            node('Shaft', box(0, 420, 220, 220), [image(icon('Icon_Mineshaft_Amber'), raycast=False, preserve=True)]),
            node('ChestTitle', box(0, 270, 800, 70), [label('', 44, INK)]),
            node('RandomTitle', box(0, 210, 800, 50), [label('EVERY LAUNCH MAY BRING', 34, '#7D7782')]),
            row('RewardBox', 70),
            node('GuaranteeTitle', box(0, -80, 800, 50), [label('GUARANTEED', 34, '#7D7782')]),
            row('GuarantBox', -210),
            node('LockTips', box(0, -400, 800, 110), [label('Break the stone to open this mineshaft.', 42, RED, wrap=True)]),
            node('LaunchButton', box(0, -400, 560, 150), [], [
                text_button('Button', full(), 'button_active', 'LAUNCH', 60)], active=False),
            node('DoubleIncomeBox', box(0, -570, 700, 110), [], [
                text_button('DoubleIncomeBtn', full(), 'button_highlight', 'DOUBLE PROFIT', 44, INK)]),
            close_button(),
        ])])

SCREENS += [random_reward_info, ametrine_mineshaft_view]

def mineshaft_automation_view():
    q = [('CardIconBlue', 'Quality1Text', '#4AA3F0', 'COMMON'), ('CardIconGreen', 'Quality2Text', '#58C35A', 'UNCOMMON'),
         ('CardIconCyan', 'Quality4Text', '#5FD6EF', 'RARE'), ('CardIconOrange', 'Quality5Text', '#E8A317', 'LEGENDARY'),
         ('CardIconPurple', 'Quality6Text', '#A66EF0', 'EPIC')]
    frames = [node(f, box(0, 0, 300, 380), [image(ui('panel_frame'), color=c, sliced=48, raycast=False)],
                   [node(t, box(0, -160, 280, 50), [label(name, 32, CREAM)])], active=(i == 0))
              for i, (f, t, c, name) in enumerate(q)]
    card = node('MineshaftAutomationCell', box(-230, 230, 300, 380),
                [{'$type': 'AutomationCardCell', 'CardIcon': '@self/CardIcon', 'CardName': '@self/CardName',
                  'CardLv': '@self/CardLv'}], frames + [
        node('CardIcon', box(0, 40, 180, 180), [image(icon('Icon_Card'), raycast=False, preserve=True)]),
        node('CardName', box(0, 150, 280, 50), [label('', 34, CREAM)]),
        node('CardLv', box(0, -90, 280, 50), [label('', 34, GOLD)]),
    ])
    refs = {'$type': 'MineshaftAutomationView', 'FadeBtn': 'FadeBtn', 'CommonTopHUD': 'CommonTopHUD',
            'StoneImage': 'Frame/StoneImage',
            'Stonename': 'Frame/Stonename', 'StoneDesc': 'Frame/StoneDesc',
            'CompleteTick1': 'Frame/Required/CompleteTick1', 'CardLevel': 'Frame/Required/CardLevel',
            'CompleteTick2': 'Frame/Required/CompleteTick2',
            'MineshaftAutomationCell': 'Frame/MineshaftAutomationCell', 'CloseBtn': 'Frame/CloseBtn',
            'ShortCardName': 'Frame/FoundDataContent/ShortCardName', 'FoundDataContent': 'Frame/FoundDataContent',
            'CurrentCardValue': 'Frame/FoundDataContent/CurrentCardValue',
            'NextCardValue': 'Frame/FoundDataContent/NextCardValue', 'NotFoundDataContent': 'Frame/NotFoundDataContent',
            'UpgradeBtn': 'Frame/UpgradeBtn', 'CostIcon1': 'Frame/UpgradeBtn/CostIcon1',
            'CostText1': 'Frame/UpgradeBtn/CostText1', 'CostIcon2': 'Frame/UpgradeBtn/CostIcon2',
            'CostText2': 'Frame/UpgradeBtn/CostText2', 'AutoMateBtn': 'Frame/AutoMateBtn',
            'DoubleIncomeBox': 'Frame/DoubleIncomeBox', 'DoubleIncomeBtn': 'Frame/DoubleIncomeBox/DoubleIncomeBtn'}
    for f, t, _, _ in q:
        refs[f] = f'Frame/MineshaftAutomationCell/{f}'
        refs[t] = f'Frame/MineshaftAutomationCell/{f}/{t}'
    upgrade = node('UpgradeBtn', box(0, -370, 620, 150), [image(ui('button_highlight'), sliced=36), button()], [
        node('Label', box(-170, 0, 240, 80), [label('UPGRADE', 46, INK)]),
        node('CostIcon1', box(20, 0, 64, 64), [image(icon('Icon_Card'), raycast=False, preserve=True)]),
        node('CostText1', box(90, 0, 80, 60), [label('', 36, WHITE, align=3)]),
        node('CostIcon2', box(170, 0, 64, 64), [image(icon('Icon_Elixir_Green'), raycast=False, preserve=True)]),
        node('CostText2', box(240, 0, 80, 60), [label('', 36, WHITE, align=3)]),
    ])
    return screen('MineshaftAutomationView', 'Mineshaft/Prefabs', [refs], [
        dim('FadeBtn', button_too=True),
        frame(960, 1500, 'AUTOMATION', [
            node('StoneImage', box(200, 380, 180, 180), [image(icon('Icon_Mineshaft_Amber'), raycast=False, preserve=True)]),
            node('Stonename', box(200, 260, 400, 60), [label('', 44, INK)]),
            node('StoneDesc', box(200, 160, 420, 130), [label('', 34, '#7D7782', bold=False, wrap=True)]),
            card,
            node('Required', box(0, -40, 800, 130), [image(ui('toast_frame'), sliced=30, raycast=False)], [
                node('CompleteTick1', box(-330, 0, 70, 70), [image(icon('Icon_Card'), raycast=False, preserve=True)]),
                node('CardLevel', box(-60, 0, 360, 120), [label('', 38, WHITE)]),
                node('Needed', box(200, 0, 300, 60), [label('TO AUTOMATE', 32, PARCHMENT, bold=False)]),
                node('CompleteTick2', box(330, 0, 70, 70), [image(ui('tick'), raycast=False)], active=False),
            ]),
            node('FoundDataContent', box(0, -190, 800, 120), [], [
                node('ShortCardName', box(-220, 0, 340, 60), [label('', 38, INK)]),
                node('CurrentCardValue', box(60, 0, 160, 60), [label('', 44, INK)]),
                node('Arrow', box(160, 0, 60, 60), [label('>', 44, INK)]),
                node('NextCardValue', box(270, 0, 160, 60), [label('', 44, '#3E9B46')]),
            ]),
            node('NotFoundDataContent', box(0, -190, 800, 80), [label('', 44, INK)], active=False),
            upgrade,
            node('AutoMateBtn', box(0, -540, 620, 140), [image(ui('button_active'), sliced=36), button()],
                 [node('Text', full(), [label('AUTOMATE', 52, CREAM)])], active=False),
            node('DoubleIncomeBox', box(0, -670, 620, 100), [], [
                text_button('DoubleIncomeBtn', full(), 'button_secondary', 'DOUBLE PROFIT', 40)]),
            close_button(),
        ]), u.currency_bar(box(0, -60, 1000, 100, anchor=(0.5, 1), pivot=(0.5, 1)), green=True, blue=True)])

def template_only(name, folder, title, text):
    """A screen that stands as a template only: its component and a framed title and line, no references."""
    return screen(name, folder, [{'$type': name}], [
        dim(),
        frame(900, 640, title, [node('Text', box(0, -40, 780, 240), [label(text, 44, INK, bold=False, wrap=True)])])])

def mineshaft_automation_level_up_view():
    return template_only('MineshaftAutomationLevelUpView', 'Mineshaft/Prefabs', 'AUTOMATION LEVEL UP',
                         'Your mineshaft works faster now.')

SCREENS += [mineshaft_automation_view, mineshaft_automation_level_up_view]

# --- debug panel (only the test builds register its code) ---
def gm_view():
    rows = [('Chapter / level', [('InputField_Chapters', 'chapter'), ('InputField_Levels', 'level')], 'BtnAction_ChapterLevels', 'JUMP'),
            ('Item', [('InputField_Props', '6,201,5')], 'BtnAction_Props', 'GRANT'),
            ('Coins', [('InputField_Coins', '1000')], 'BtnAction_Coins', 'ADD'),
            ('Gems', [('InputField_Gems', '100')], 'BtnAction_Gems', 'ADD'),
            ('Piggy gems', [('InputField_PiggyGems', '100')], 'BtnAction_PiggyGems', 'ADD'),
            ('Card id / level / count', [('InputField_Cards_Id', 'id'), ('InputField_Cards_Level', 'lv'),
                                         ('InputField_Cards_Count', 'n')], 'BtnAction_Cards', 'SET'),
            ('Miner barrel level', [('InputField_Roles_Level', 'level')], 'BtnAction_Roles', 'FIRE')]
    refs = {'$type': 'GMView', 'BtnClose': 'Frame/BtnClose', 'BtnAction_GreenBarrel': 'Frame/Barrels/BtnAction_GreenBarrel',
            'BtnAction_GoldenBarrel': 'Frame/Barrels/BtnAction_GoldenBarrel'}
    kids = []
    for i, (title, fields, btn, text) in enumerate(rows):
        y = 560 - i * 150
        w = 420 // len(fields)
        row = [node('Title', box(-300, 40, 280, 40), [label(title, 28, INK, align=3)])]
        for j, (fname, hint) in enumerate(fields):
            row.append(input_field(fname, box(-10 + j * w + w // 2 - 210 + 120, 0, w - 12, 90), hint, align=3))
            refs[fname] = f'Frame/Row{i}/{fname}'
        row.append(text_button(btn, box(330, 0, 200, 100), 'button_active', text, 38))
        refs[btn] = f'Frame/Row{i}/{btn}'
        kids.append(node(f'Row{i}', box(0, y, 880, 120), [], row))
    kids.append(node('Barrels', box(0, -520, 880, 130), [], [
        text_button('BtnAction_GreenBarrel', box(-220, 0, 400, 120), 'button_active', 'GREEN BARREL', 40),
        text_button('BtnAction_GoldenBarrel', box(220, 0, 400, 120), 'button_highlight', 'GOLDEN BARREL', 40, INK)]))
    kids.append(close_button('BtnClose'))
    return screen('GMView', 'Debug/Prefabs', [refs], [dim(), frame(980, 1500, 'DEBUG', kids, sprite='tip_frame')])

SCREENS += [gm_view]

def gate_boost_cell():
    return {'folder': 'Preview/Prefabs/Cells', 'alias': False, 'doc': node('GateBoostCell', box(0, 0, 240, 240),
        [{'$type': 'GateBoostCell', 'Icon': 'Icon', 'Name': 'Name', 'Value': 'Value'}], [
        node('Back', full(), [image(ui('toast_frame'), sliced=30, raycast=False)]),
        node('Icon', box(0, 40, 110, 110), [image(icon('Icon_Item'), raycast=False, preserve=True)]),
        node('Value', box(0, -30, 230, 50), [label('', 40, GOLD)]),
        node('Name', box(0, -82, 230, 50), [label('', 28, CREAM, bold=False)]),
    ])}

def chest_gate_preview_view():
    row = lambda name, y: node(name, box(0, y, 820, 240), [{'$type': 'HorizontalLayoutGroup', 'spacing': 24,
                                                              'childAlignment': 4}])
    return screen('ChestGatePreviewView', 'Preview/Prefabs', [{'$type': 'ChestGatePreviewView', 'FadeBtn': 'FadeBtn',
        'RewardContent': 'Frame/RewardContent', 'GuaranteeContent': 'Frame/GuaranteeContent',
        'BoostContent': 'Frame/BoostContent', 'ActivateBtn': 'Frame/ActivateBtn', 'CloseBtn': 'Frame/CloseBtn'}], [
        dim('FadeBtn', button_too=True),
        frame(940, 1500, 'GATE CHEST', [
            node('Chest', box(0, 480, 200, 200), [image(icon('Icon_Chest'), raycast=False, preserve=True)]),
            node('GuaranteeTitle', box(0, 350, 800, 50), [label('GUARANTEED', 34, '#7D7782')]),
            row('GuaranteeContent', 210),
            node('RewardTitle', box(0, 60, 800, 50), [label('MAY CONTAIN', 34, '#7D7782')]),
            row('RewardContent', -80),
            node('BoostTitle', box(0, -230, 800, 50), [label('NEXT SEGMENT BOOSTS', 34, '#7D7782')]),
            row('BoostContent', -370),
            text_button('ActivateBtn', box(0, -590, 560, 140), 'button_active', 'OPEN THE GATE', 52),
            close_button(),
        ])])

SCREENS += [gate_boost_cell, chest_gate_preview_view]
SCREENS += [lambda: template_only('ChestInGamePreviewView', 'Preview/Prefabs', 'CHEST', 'Break the rock around it to reach the chest.'),
            lambda: template_only('GateDestructionView', 'Preview/Prefabs', 'GATE BROKEN', 'The way to the next segment is open.'),
            lambda: template_only('GateUnboxingView', 'Preview/Prefabs', 'GATE CHEST', 'The gate chest is open.')]
