// The web probe's side in the page, for tests only: input dispatched as DOM events where the browser's
// hit-testing (elementFromPoint) says a user's would land, with the few default actions that a browser
// gives only to trusted input (focus on a press, click after press and release on the same element), and
// what the page shows read back from the elements and their computed styles.

mergeInto(LibraryManager.library, {
  $SLFP__deps: ['$SLF'],
  $SLFP: {
    drag: null,
    el: function(id) {
      var el = SLF.els[id];
      if (!el) throw new Error('no control ' + id);
      return el;
    },
    inWindow: function(x, y) {
      if (!SLF.top) return false;
      var r = SLF.top.getBoundingClientRect();
      return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    },
    mouse: function(type, x, y, button, buttons, shift) {
      var target = document.elementFromPoint(x, y) || document.body;
      var e = new MouseEvent(type, {bubbles: true, cancelable: true, view: window, clientX: x, clientY: y,
                                    button: button, buttons: buttons, shiftKey: !!(shift & 1),
                                    ctrlKey: !!(shift & 2), altKey: !!(shift & 4)});
      var go = target.dispatchEvent(e);
      if (type === 'mousedown' && go && button === 0) {
        var focusable = target.closest('input,button,[tabindex]');
        if (focusable && focusable.tabIndex >= 0) focusable.focus({preventScroll: true});
        if (focusable && focusable.tagName === 'INPUT') SLFP.caretAt(focusable, x);
      }
      return target;
    },
    // A press in a text box puts the caret between the characters nearest the pointer, selecting nothing.
    caretAt: function(input, x) {
      var style = getComputedStyle(input);
      var context = (SLFP.canvas = SLFP.canvas || document.createElement('canvas')).getContext('2d');
      context.font = style.font;
      var left = input.getBoundingClientRect().left + parseFloat(style.borderLeftWidth) +
                 parseFloat(style.paddingLeft) - input.scrollLeft;
      var at = input.value.length;
      for (var i = 0; i < input.value.length; ++i) {
        var before = context.measureText(input.value.slice(0, i)).width;
        var after = context.measureText(input.value.slice(0, i + 1)).width;
        if (x < left + (before + after) / 2) {
          at = i;
          break;
        }
      }
      input.setSelectionRange(at, at);
    },
    click: function(x, y) {
      var down = SLFP.mouse('mousedown', x, y, 0, 1, 0);
      var up = SLFP.mouse('mouseup', x, y, 0, 0, 0);
      if (down === up && up.isConnected) SLFP.mouse('click', x, y, 0, 0, 0);
    },
    centre: function(el) {
      var r = el.getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    },
    key: function(type, name, repeat) {
      var target = document.activeElement || document.body;
      var shift = name === 'ShiftTab';
      var key = shift ? 'Tab' : name;
      var e = new KeyboardEvent(type, {bubbles: true, cancelable: true, key: key, code: key, shiftKey: shift,
                                       repeat: !!repeat});
      target.dispatchEvent(e);
    },
    string: function(text) {
      var size = lengthBytesUTF8(text) + 1, ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      return ptr;
    },
    rect: function(r, out) {
      var dpr = SLF.dpr;
      HEAP32[out >> 2] = Math.round(r.left * dpr);
      HEAP32[(out >> 2) + 1] = Math.round(r.top * dpr);
      HEAP32[(out >> 2) + 2] = Math.round(r.width * dpr);
      HEAP32[(out >> 2) + 3] = Math.round(r.height * dpr);
    },
    font: function(el, out) {
      var style = getComputedStyle(el);
      HEAPF64[out >> 3] = parseFloat(style.fontSize) * 72 / 96;
      HEAP32[(out >> 2) + 2] = parseInt(style.fontWeight, 10);
      HEAP32[(out >> 2) + 3] = (style.fontStyle === 'italic' ? 1 : 0) |
                               (style.textDecorationLine.indexOf('underline') >= 0 ? 2 : 0) |
                               (style.textDecorationLine.indexOf('line-through') >= 0 ? 4 : 0);
      return SLFP.string(el.dataset.face || '');
    }
  },

  slfp_process__deps: ['$SLFP'],
  slfp_process: function() { SLF.flush(); },

  slfp_point__deps: ['$SLFP'],
  slfp_point: function(id, x, y, out) {
    // A point of the control, in the plan's pixels from its top-left corner, as the page's coordinates.
    var r = SLFP.el(id).getBoundingClientRect();
    var px = r.left + (x + 0.5) / SLF.dpr, py = r.top + (y + 0.5) / SLF.dpr;
    HEAPF64[out >> 3] = px;
    HEAPF64[(out >> 3) + 1] = py;
    return SLFP.inWindow(px, py) ? 1 : 0;
  },

  slfp_click__deps: ['$SLFP'],
  slfp_click: function(x, y) { SLFP.click(x, y); },

  slfp_move__deps: ['$SLFP'],
  slfp_move: function(x, y, buttons, shift) {
    // Buttons held during a move were pressed before it, and are let go after it, as in a real drag.
    var order = [[1, 0], [2, 2], [4, 1]], down = 0;
    order.forEach(function(b) { if (buttons & b[0]) SLFP.mouse('mousedown', x, y, b[1], down |= b[0], shift); });
    SLFP.mouse('mousemove', x, y, 0, buttons, shift);
    order.forEach(function(b) { if (buttons & b[0]) SLFP.mouse('mouseup', x, y, b[1], down &= ~b[0], shift); });
  },

  slfp_type__deps: ['$SLFP'],
  slfp_type: function(id, text) {
    // As an input method commits text, or a paste: one input event however long.
    var el = SLFP.el(id), data = UTF8ToString(text);
    el.focus({preventScroll: true});
    // The browser keeps what a user types or pastes within the box's limit, cut between characters.
    if (el.maxLength >= 0) {
      var room = el.maxLength - (el.value.length - (el.selectionEnd - el.selectionStart));
      data = data.slice(0, Math.max(0, room));
      if (/[\ud800-\udbff]$/.test(data)) data = data.slice(0, -1);
      if (data === '') return;
    }
    el.setRangeText(data, el.selectionStart, el.selectionEnd, 'end');
    el.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertText', data: data}));
  },

  slfp_key__deps: ['$SLFP'],
  slfp_key: function(name, repeats) {
    // Held while the key repeats, then let go; each press goes to whatever has the focus by then.
    var key = UTF8ToString(name);
    SLFP.key('keydown', key, false);
    for (var i = 0; i < repeats; ++i) SLFP.key('keydown', key, true);
    SLFP.key('keyup', key, false);
  },

  slfp_wheel__deps: ['$SLFP'],
  slfp_wheel: function(x, y, notches) {
    var target = document.elementFromPoint(x, y) || document.body;
    for (var i = 0; i < Math.abs(notches); ++i)
      target.dispatchEvent(new WheelEvent('wheel', {bubbles: true, cancelable: true, clientX: x, clientY: y,
                                                    deltaMode: 0, deltaY: notches > 0 ? 100 : -100}));
  },

  slfp_scroll_line__deps: ['$SLFP'],
  slfp_scroll_line: function(id, down) {
    var bar = SLFP.el(id), c = SLFP.centre(down ? bar.slfDown : bar.slfUp);
    SLFP.click(c[0], c[1]);
  },

  slfp_drag_thumb__deps: ['$SLFP'],
  slfp_drag_thumb: function(id, value, release) {
    var bar = SLFP.el(id);
    if (!SLFP.drag || SLFP.drag.bar !== bar || !bar.isConnected) {
      var c = SLFP.centre(bar.slfThumb);
      SLFP.mouse('mousedown', c[0], c[1], 0, 1, 0);
      SLFP.drag = {bar: bar, x: c[0], y: c[1]};
    }
    var span = bar.slfTrack - bar.slfArrow;
    var target = bar.slfArrow + (bar.slfMax > 0 ? span * value / bar.slfMax : 0);
    var current = parseFloat(bar.slfThumb.style.top) * SLF.dpr;
    var y = SLFP.drag.y + (target - current) / SLF.dpr;
    SLFP.mouse('mousemove', SLFP.drag.x, y, 0, 1, 0);
    SLFP.drag.y = y;
    if (release) {
      var x = SLFP.drag.x;
      SLFP.drag = null;
      SLFP.mouse('mouseup', x, y, 0, 0, 0);
    }
  },

  slfp_close__deps: ['$SLFP'],
  slfp_close: function() { window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false})); },

  slfp_move_window__deps: ['$SLFP'],
  slfp_move_window: function(x, y) {
    // As a window manager would place it: the window's frame at this point of the page.
    if (!SLF.frame) return;
    SLF.frame.style.position = 'fixed';
    SLF.frame.style.left = (x / SLF.dpr) + 'px';
    SLF.frame.style.top = (y / SLF.dpr) + 'px';
  },

  slfp_window_state__deps: ['$SLFP'],
  slfp_window_state: function(out) {
    // visible, top-level windows, the client area and the page's size, in the plan's pixels.
    var visible = SLF.frame && SLF.frame.isConnected && SLF.frame.style.display !== 'none';
    HEAP32[out >> 2] = visible ? 1 : 0;
    HEAP32[(out >> 2) + 1] = (SLF.frame && SLF.frame.isConnected ? 1 : 0) + SLF.boxes.length;
    if (SLF.top) SLFP.rect(SLF.top.getBoundingClientRect(), out + 8);
    HEAP32[(out >> 2) + 6] = Math.round(innerWidth * SLF.dpr);
    HEAP32[(out >> 2) + 7] = Math.round(innerHeight * SLF.dpr);
  },

  slfp_geometry__deps: ['$SLFP'],
  slfp_geometry: function(id, out) {
    var el = SLFP.el(id), r = el.getBoundingClientRect(), p = el.parentElement.getBoundingClientRect();
    SLFP.rect({left: r.left - p.left, top: r.top - p.top, width: r.width, height: r.height}, out);
  },

  slfp_focus__deps: ['$SLFP'],
  slfp_focus: function() {
    var el = document.activeElement;
    if (!el || !SLF.top || !SLF.top.contains(el)) return -1;
    return SLF.idOf(el);
  },

  slfp_shown_text__deps: ['$SLFP'],
  slfp_shown_text: function(id) {
    var el = SLFP.el(id), kind = el.dataset.kind;
    return SLFP.string(kind === 'text' ? el.value : kind === 'label' || kind === 'button' ? el.textContent : '');
  },

  slfp_font__deps: ['$SLFP'],
  slfp_font: function(id, out) { return SLFP.font(SLFP.el(id), out); },

  slfp_colour__deps: ['$SLFP'],
  slfp_colour: function(id) {
    var m = getComputedStyle(SLFP.el(id)).color.match(/\d+/g).map(Number);
    return m[0] << 16 | m[1] << 8 | m[2];
  },

  slfp_centred__deps: ['$SLFP'],
  slfp_centred: function(id) {
    return getComputedStyle(SLFP.el(id)).textAlign === 'center' ? 1 : 0;
  },

  slfp_above__deps: ['$SLFP'],
  slfp_above: function(upper, lower) {
    var up = SLFP.el(upper), down = SLFP.el(lower);
    if (up.parentElement !== down.parentElement) return 0;
    return +getComputedStyle(up).zIndex > +getComputedStyle(down).zIndex ? 1 : 0;
  },

  slfp_hand_shown__deps: ['$SLFP'],
  slfp_hand_shown: function() {
    if (!SLF.lastPointer) return 0;
    var el = document.elementFromPoint(SLF.lastPointer[0], SLF.lastPointer[1]);
    return el && getComputedStyle(el).cursor === 'pointer' ? 1 : 0;
  },

  slfp_accessible__deps: ['$SLFP'],
  slfp_accessible: function(id, out) {
    var el = SLFP.el(id), kind = el.dataset.kind, role = 0;
    if (kind === 'text') role = 1;
    else if (kind === 'button') role = 2;
    else if (el.getAttribute('role') === 'link') role = 3;
    else if (kind === 'label') role = 4;
    HEAP32[out >> 2] = role;
    var name = el.getAttribute('aria-label');
    if (name === null) name = kind === 'label' || kind === 'button' ? el.textContent : '';
    HEAP32[(out >> 2) + 1] = SLFP.string(el.getAttribute('aria-description') || '');
    return SLFP.string(name);
  },

  slfp_tooltip__deps: ['$SLFP'],
  slfp_tooltip: function(id) {
    var c = SLFP.centre(SLFP.el(id));
    SLFP.mouse('mousemove', c[0], c[1], 0, 0, 0);
    var text = SLF.toolTip(id);
    return text === null ? 0 : SLFP.string(text);
  },

  slfp_tooltip_font__deps: ['$SLFP'],
  slfp_tooltip_font: function(out, size) {
    if (!SLF.tip) return 0;
    var r = SLF.tip.getBoundingClientRect();
    HEAP32[size >> 2] = Math.round(r.width * SLF.dpr);
    HEAP32[(size >> 2) + 1] = Math.round(r.height * SLF.dpr);
    return SLFP.font(SLF.tip, out);
  },

  slfp_clipboard__deps: ['$SLFP'],
  slfp_clipboard: function() { return SLFP.string(SLF.clipboard || ''); },

  slfp_take_boxes__deps: ['$SLFP'],
  slfp_take_boxes: function() {
    // Each box up now, oldest first, read and closed by its 确定 as a user would close it.
    var read = [];
    while (SLF.boxes.length) {
      var box = SLF.boxes[0];
      read.push(box.caption + '\x01' + box.text);
      var c = SLFP.centre(box.ok);
      SLFP.click(c[0], c[1]);
      if (SLF.boxes[0] === box) throw new Error('确定 did not close the box');
    }
    return SLFP.string(read.join('\x02'));
  }
});
