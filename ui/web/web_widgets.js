// The page's side of the web backend: DOM elements for the plan's controls, at their pixel boxes, and the
// user's input turned into calls of the backend (_slf_web_*). Which control, what box, which order: all
// of it comes from the plan through web_backend.cpp. Lengths arrive in the plan's pixels, which are the
// screen's; CSS pixels are those divided by devicePixelRatio.

mergeInto(LibraryManager.library, {
  $SLF__postset: 'SLF.init();',
  $SLF: {
    kinds: ['button', 'label', 'text', 'page', 'vscroll', 'line'],
    stack: '"SimSun", "宋体", "Songti SC", "AR PL UMing CN", serif',
    generation: 0,
    els: [],
    top: null,
    frame: null,
    dpr: 1,
    boxes: [],
    later: [],
    pointerEl: null,
    lastPointer: null,
    init: function() {
      if (typeof document === 'undefined') return;
      var style = document.createElement('style');
      style.textContent =
        'body{margin:0;min-height:100vh;background:#3a6ea5;position:relative}' +
        '.slf-frame{position:absolute;background:#f0f0f0;border:1px solid #808080;box-shadow:2px 2px 8px rgba(0,0,0,.4)}' +
        '.slf-caption{background:#0a246a;color:#fff;font-weight:700;padding:2px 6px;user-select:none}' +
        '.slf-window,.slf-window *{box-sizing:border-box;margin:0}' +
        '.slf-window{position:relative;overflow:hidden;background:#f0f0f0;color:#000}' +
        '.slf-window div,.slf-window input,.slf-window button{position:absolute;outline-offset:-3px}' +
        '.slf-label{white-space:pre;overflow:hidden;background:#f0f0f0;line-height:normal;user-select:none}' +
        '.slf-text{padding:0 2px;border:2px inset #fff;background:#fff;color:#000}' +
        '.slf-page{border:1px solid #000;overflow:hidden}' +
        '.slf-client{left:0;top:0;right:0;bottom:0}' +
        '.slf-line{pointer-events:none}.slf-line>div{background:#000}' +
        '.slf-bar{background:#e8e8e8}' +
        '.slf-bar>div{left:0;right:0;background:#d4d0c8;border:1px outset #fff}' +
        '.slf-bar>.slf-track{background:transparent;border:0}' +
        '.slf-up::after,.slf-down::after{content:"";position:absolute;left:50%;top:50%;margin-left:-4px;' +
        'border:4px solid transparent}' +
        '.slf-up::after{border-bottom-color:#000;margin-top:-6px}.slf-down::after{border-top-color:#000;margin-top:-2px}' +
        '.slf-tip{position:fixed;background:#ffffe1;border:1px solid #000;padding:1px 3px;white-space:pre;z-index:10;pointer-events:none}' +
        '.slf-modal{position:fixed;left:0;top:0;right:0;bottom:0;display:flex;align-items:center;justify-content:center;z-index:20}' +
        '.slf-box{background:#f0f0f0;border:1px solid #808080;box-shadow:2px 2px 8px rgba(0,0,0,.5);min-width:16em}' +
        '.slf-box p{margin:16px 20px;white-space:pre-wrap}.slf-box div{text-align:right;padding:0 12px 12px}' +
        '.slf-box button{min-width:6em;font:inherit}';
      document.head.appendChild(style);
      // Keys reach the window first: Tab walks the plan's order; the box, while one is up, takes them all.
      window.addEventListener('keydown', function(e) { SLF.key(e); }, true);
      window.addEventListener('keyup', function(e) { SLF.keyUp(e); }, true);
      window.addEventListener('mousemove', function(e) { SLF.lastPointer = [e.clientX, e.clientY]; }, true);
      // Closing the tab closes the window, as its frame's close box does on the desktop.
      window.addEventListener('pagehide', function() { if (SLF.top) _slf_web_close(SLF.generation); });
    },
    px: function(v) { return (v / SLF.dpr) + 'px'; },
    flush: function() {
      while (SLF.later.length) SLF.later.shift()();
    },
    // The window and the page box clip what lies outside them; nothing may scroll them, not even the
    // browser bringing a focused control into view.
    pin: function(el) {
      el.addEventListener('scroll', function() { el.scrollTop = 0; el.scrollLeft = 0; });
    },
    // Runs once the script now running, the handler that asked included, has returned.
    defer: function(task) {
      SLF.later.push(task);
      if (SLF.later.length === 1) queueMicrotask(SLF.flush);
    },
    font: function(el, face, points, weight) {
      el.style.fontFamily = SLF.stack;
      el.style.fontSize = points + 'pt';
      el.style.fontWeight = weight;
      el.style.fontStyle = 'normal';
      el.style.textDecoration = 'none';
      el.dataset.face = face;
    },
    idOf: function(el) {
      for (; el; el = el.parentElement)
        if (el.dataset && el.dataset.slfId !== undefined) return +el.dataset.slfId;
      return -1;
    },
    fire: function(id, event, e) {
      var el = SLF.els[id], gen = SLF.generation;
      var buttons = e ? e.buttons : 0;
      var button = (buttons & 1 ? 1 : 0) | (buttons & 2 ? 2 : 0) | (buttons & 4 ? 4 : 0);
      var shift = e ? (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) : 0;
      var x = 0, y = 0;
      if (e && el) {
        var r = el.getBoundingClientRect();
        x = Math.floor((e.clientX - r.left) * SLF.dpr);
        y = Math.floor((e.clientY - r.top) * SLF.dpr);
      }
      var previous = SLF.pointerEl;
      SLF.pointerEl = event === 1 ? el : previous;  // SetCursor shapes the pointer over what hears the move
      try {
        _slf_web_event(gen, id, event, button, shift, x, y);
      } finally {
        SLF.pointerEl = previous;
      }
    },
    key: function(e) {
      if (SLF.boxes.length) {
        var ok = SLF.boxes[0].ok;
        if (e.key === 'Enter' || e.key === 'Escape' || (e.key === ' ' && e.target === ok)) {
          if (!e.repeat && e.key !== ' ') SLF.closeBox();
        }
        if (e.key !== ' ' || e.target !== ok) e.preventDefault();
        e.stopPropagation();
        return;
      }
      SLF.keyToWindow(e, true);
    },
    keyNames: {Tab: 0, Enter: 1, ' ': 2, Escape: 3, ArrowLeft: 4, ArrowRight: 5, ArrowUp: 6, ArrowDown: 7,
               PageUp: 8, PageDown: 9, Home: 10, End: 11},
    // What a key does is the window layer's answer; the page acts on it only when the answer is native.
    keyToWindow: function(e, down) {
      if (!SLF.top) return;
      var focused = SLF.top.contains(document.activeElement) ? SLF.idOf(document.activeElement) : -1;
      var key = e.key in SLF.keyNames ? SLF.keyNames[e.key] : 12;
      if (_slf_web_key(SLF.generation, focused, key, down ? 1 : 0, e.repeat ? 1 : 0, e.shiftKey ? 1 : 0,
                       e.ctrlKey || e.altKey || e.metaKey ? 1 : 0))
        e.preventDefault();
    },
    keyUp: function(e) {
      if (SLF.boxes.length) {
        if (e.key === ' ' && e.target === SLF.boxes[0].ok) SLF.closeBox();
        e.preventDefault();
        e.stopPropagation();
        return;
      }
      SLF.keyToWindow(e, false);
    },
    // request: a ui::ScrollRequest (0 a line up, 1 a line down, 2 a page up, 3 a page down).
    scrollBy: function(id, request) {
      _slf_web_scroll_request(SLF.generation, id, request);
    },
    placeThumb: function(bar, value) {
      var arrow = bar.slfArrow, track = bar.slfTrack, span = track - arrow;
      var offset = bar.slfMax > 0 ? Math.round(span * value / bar.slfMax) : 0;
      bar.slfThumb.style.top = SLF.px(arrow + offset);
    },
    makeBar: function(el, width, height, gen, id) {
      var arrow = Math.min(width, Math.floor(height / 3));
      el.slfArrow = arrow;
      el.slfTrack = height - 2 * arrow;  // where the thumb's top may go, up to
      el.slfValue = 0;
      el.slfMax = 0;
      var part = function(cls, top, h) {
        var d = document.createElement('div');
        d.className = cls;
        d.style.top = SLF.px(top);
        d.style.height = SLF.px(h);
        el.appendChild(d);
        return d;
      };
      var track = part('slf-track', arrow, height - 2 * arrow);
      var up = part('slf-up', 0, arrow), down = part('slf-down', height - arrow, arrow);
      el.slfThumb = part('slf-thumb', arrow, arrow);
      el.slfUp = up;
      el.slfDown = down;
      var live = function() { return gen === SLF.generation; };
      up.addEventListener('mousedown', function(e) { if (e.button === 0 && live()) { e.preventDefault(); el.focus({preventScroll: true}); SLF.scrollBy(id, 0); } });
      down.addEventListener('mousedown', function(e) { if (e.button === 0 && live()) { e.preventDefault(); el.focus({preventScroll: true}); SLF.scrollBy(id, 1); } });
      track.addEventListener('mousedown', function(e) {
        if (e.button !== 0 || !live()) return;
        e.preventDefault();
        el.focus({preventScroll: true});
        var thumbTop = el.slfThumb.getBoundingClientRect().top;
        SLF.scrollBy(id, e.clientY < thumbTop ? 2 : 3);
      });
      // The thumb follows a drag; the value changes only when it is let go.
      el.slfThumb.addEventListener('mousedown', function(e) {
        if (e.button !== 0 || !live()) return;
        e.preventDefault();
        el.focus({preventScroll: true});
        var startY = e.clientY, startTop = parseFloat(el.slfThumb.style.top) * SLF.dpr, at = el.slfValue;
        var move = function(m) {
          var top = Math.max(arrow, Math.min(el.slfTrack, startTop + (m.clientY - startY) * SLF.dpr));
          el.slfThumb.style.top = SLF.px(top);
          var span = el.slfTrack - arrow;
          at = span > 0 ? Math.round((top - arrow) * el.slfMax / span) : 0;
        };
        var up = function() {
          window.removeEventListener('mousemove', move, true);
          window.removeEventListener('mouseup', up, true);
          if (!live()) return;
          if (at === el.slfValue) SLF.placeThumb(el, at);
          _slf_web_scroll(gen, id, at);
        };
        window.addEventListener('mousemove', move, true);
        window.addEventListener('mouseup', up, true);
      });
      el.addEventListener('wheel', function(e) {
        if (!live() || e.deltaY === 0) return;
        e.preventDefault();
        // A notch is 100 pixels or 3 lines of scrolling; a finer wheel's parts add up to notches.
        var delta = e.deltaMode === 1 ? e.deltaY / 3 : e.deltaMode === 2 ? e.deltaY : e.deltaY / 100;
        el.slfWheel = (el.slfWheel || 0) + delta;
        var notches = el.slfWheel > 0 ? Math.floor(el.slfWheel) : Math.ceil(el.slfWheel);
        if (notches === 0) return;
        el.slfWheel -= notches;
        _slf_web_wheel(gen, id, notches);
      });
    },
    toolTip: function(id) {
      SLF.hideToolTip();
      var gen = SLF.generation;
      var ptr = _slf_web_tooltip(gen, id);
      if (!ptr) return null;
      var text = UTF8ToString(ptr);
      _free(ptr);
      var el = SLF.els[id];
      if (!el || gen !== SLF.generation || text === '') return null;
      var tip = document.createElement('div');
      tip.className = 'slf-tip';
      SLF.font(tip, SLF.top.dataset.face, +SLF.top.dataset.points, +SLF.top.dataset.weight);
      tip.textContent = text;
      var r = el.getBoundingClientRect();
      tip.style.left = r.left + 'px';
      tip.style.top = (r.bottom + 2) + 'px';
      document.body.appendChild(tip);
      SLF.tip = tip;
      return text;
    },
    hideToolTip: function() {
      if (SLF.tip) SLF.tip.remove();
      SLF.tip = null;
    },
    describe: function() {
      // What a tooltip would say is also what a screen reader is told, once the handler that changed the
      // boxes has returned.
      if (SLF.describing) return;
      SLF.describing = true;
      var gen = SLF.generation;
      SLF.defer(function() {
        SLF.describing = false;
        if (gen !== SLF.generation) return;
        for (var id = 0; id < SLF.els.length; ++id) {
          var el = SLF.els[id];
          if (!el || el.dataset.kind !== 'text') continue;
          var ptr = _slf_web_tooltip(gen, id);
          if (gen !== SLF.generation) return;
          var text = ptr ? UTF8ToString(ptr) : '';
          if (ptr) _free(ptr);
          if (text) el.setAttribute('aria-description', text); else el.removeAttribute('aria-description');
        }
      });
    },
    showBox: function() {
      var box = SLF.boxes[0];
      document.body.appendChild(box.modal);
      box.ok.focus({preventScroll: true});
    },
    closeBox: function() {
      var box = SLF.boxes.shift();
      if (!box) return;
      box.modal.remove();
      if (SLF.boxes.length) {
        SLF.showBox();
      } else if (box.focus && box.focus.isConnected) {
        box.focus.focus({preventScroll: true});
      }
    }
  },

  slf_dots_per_inch__deps: ['$SLF'],
  slf_dots_per_inch: function() {
    var ratio = typeof devicePixelRatio === 'number' && devicePixelRatio > 0 ? devicePixelRatio : 1;
    return Math.round(96 * ratio);
  },

  slf_build_window__deps: ['$SLF'],
  slf_build_window: function(caption, width, height, face, points, weight, dotsPerInch) {
    SLF.generation++;
    SLF.dpr = dotsPerInch / 96;
    SLF.els = [];
    var frame = document.createElement('div');
    frame.className = 'slf-frame';
    frame.style.display = 'none';
    var title = document.createElement('div');
    title.className = 'slf-caption';
    title.textContent = UTF8ToString(caption);
    SLF.font(title, UTF8ToString(face), points, 700);
    // Whole screen pixels for the frame, so that the window's client area starts on one.
    var bar = Math.round(18 * SLF.dpr);
    title.style.height = SLF.px(bar);
    title.style.lineHeight = SLF.px(bar);
    title.style.padding = '0 ' + SLF.px(Math.round(6 * SLF.dpr));
    title.style.overflow = 'hidden';
    frame.style.borderWidth = SLF.px(1);
    var top = document.createElement('div');
    top.className = 'slf-window';
    top.style.width = SLF.px(width);
    top.style.height = SLF.px(height);
    SLF.font(top, UTF8ToString(face), points, weight);
    top.dataset.points = points;
    SLF.pin(top);
    top.dataset.weight = weight;
    frame.appendChild(title);
    frame.appendChild(top);
    document.title = UTF8ToString(caption);
    document.body.appendChild(frame);
    SLF.frame = frame;
    SLF.top = top;
    return SLF.generation;
  },

  slf_make_control__deps: ['$SLF'],
  slf_make_control: function(id, kind, parent, left, top, width, height, text, face, points, weight, colour,
                             centre, tabPosition, stackPosition, name, link) {
    var gen = SLF.generation;
    var container = parent < 0 ? SLF.top : SLF.els[parent].slfClient;
    var k = SLF.kinds[kind], el;
    var value = UTF8ToString(text);
    if (k === 'button') {
      el = document.createElement('button');
      el.type = 'button';
      el.textContent = value;
      el.addEventListener('click', function(e) { if (gen === SLF.generation) { e.preventDefault(); SLF.fire(id, 0, null); } });
    } else if (k === 'text') {
      el = document.createElement('input');
      el.type = 'text';
      el.className = 'slf-text';
      el.spellcheck = false;
      el.autocomplete = 'off';
      el.value = value;
      el.addEventListener('input', function() { if (gen === SLF.generation) SLF.describe(); });
      var hover = null;
      el.addEventListener('mouseenter', function() {
        hover = setTimeout(function() { if (gen === SLF.generation) SLF.toolTip(id); }, 500);
      });
      el.addEventListener('mouseleave', function() { clearTimeout(hover); SLF.hideToolTip(); });
    } else {
      el = document.createElement('div');
      el.className = 'slf-' + k;
      if (k === 'label') {
        el.textContent = value.replace(/\r\n/g, '\n');
        var pressed = false;
        el.addEventListener('mousedown', function(e) { if (e.button === 0) pressed = true; });
        el.addEventListener('mouseup', function(e) {
          if (e.button !== 0 || !pressed) return;
          pressed = false;
          var r = el.getBoundingClientRect();
          if (gen === SLF.generation && e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom)
            SLF.fire(id, 0, null);
        });
        el.addEventListener('mousemove', function(e) { if (gen === SLF.generation) SLF.fire(id, 1, e); });
        if (link) {
          el.setAttribute('role', 'link');
          el.setAttribute('aria-label', UTF8ToString(name));
        }
      } else if (k === 'page') {
        var client = document.createElement('div');
        client.className = 'slf-client';
        el.appendChild(client);
        el.slfClient = client;
        SLF.pin(el);
        SLF.pin(client);
        el.style.borderWidth = SLF.px(1);
      } else if (k === 'vscroll') {
        el.className = 'slf-bar';
        el.setAttribute('role', 'scrollbar');
        el.setAttribute('aria-orientation', 'vertical');
        SLF.makeBar(el, width, height, gen, id);
      }
    }
    el.dataset.slfId = id;
    el.dataset.kind = k;
    el.style.left = SLF.px(left);
    el.style.top = SLF.px(top);
    el.style.width = SLF.px(width);
    el.style.height = SLF.px(height);
    el.style.zIndex = stackPosition;
    if (k !== 'line' && k !== 'page' && k !== 'vscroll') {
      if (face) SLF.font(el, UTF8ToString(face), points, weight);
      else SLF.font(el, SLF.top.dataset.face, +SLF.top.dataset.points, +SLF.top.dataset.weight);
    }
    if (colour >= 0) el.style.color = 'rgb(' + (colour >> 16 & 255) + ',' + (colour >> 8 & 255) + ',' + (colour & 255) + ')';
    if (k === 'label' || k === 'text') el.style.textAlign = centre ? 'center' : 'left';
    if (tabPosition >= 0) {
      el.tabIndex = 0;
      el.dataset.tab = tabPosition;
    } else if (k === 'button' || k === 'text') {
      el.tabIndex = -1;
    }
    // A button's or a label's own text is its name, and stays so when the text changes; a line is not told.
    if (name && !link && k !== 'button' && k !== 'label') el.setAttribute('aria-label', UTF8ToString(name));
    if (k === 'line') el.setAttribute('aria-hidden', 'true');
    container.appendChild(el);
    SLF.els[id] = el;
  },

  slf_set_limit__deps: ['$SLF'],
  slf_set_limit: function(id, limit) {
    SLF.els[id].maxLength = limit;
  },

  slf_line_run__deps: ['$SLF'],
  slf_line_run: function(id, left, top, width, height) {
    var run = document.createElement('div');
    run.style.left = SLF.px(left);
    run.style.top = SLF.px(top);
    run.style.width = SLF.px(width);
    run.style.height = SLF.px(height);
    SLF.els[id].appendChild(run);
  },

  slf_sizes__deps: ['$SLF'],
  slf_sizes: function(out) {
    var frame = SLF.frame, hidden = frame.style.display === 'none';
    frame.style.visibility = 'hidden';
    frame.style.display = '';
    var r = frame.getBoundingClientRect();
    if (hidden) frame.style.display = 'none';
    frame.style.visibility = '';
    HEAP32[out >> 2] = Math.round(r.width * SLF.dpr);
    HEAP32[(out >> 2) + 1] = Math.round(r.height * SLF.dpr);
    HEAP32[(out >> 2) + 2] = Math.round(document.documentElement.clientWidth * SLF.dpr);
    HEAP32[(out >> 2) + 3] = Math.round(document.documentElement.clientHeight * SLF.dpr);
  },

  slf_show__deps: ['$SLF'],
  slf_show: function(first, x, y, focus) {
    if (first) {
      SLF.frame.style.position = 'absolute';
      SLF.frame.style.left = SLF.px(x);
      SLF.frame.style.top = SLF.px(y);
    }
    SLF.frame.style.display = '';
    if (focus >= 0 && !SLF.boxes.length) SLF.els[focus].focus({preventScroll: true});
    if (first) SLF.describe();
  },

  slf_focus__deps: ['$SLF'],
  slf_focus: function(id, selectText) {
    var el = SLF.els[id];
    el.focus({preventScroll: true});
    if (selectText) el.select();
  },

  slf_destroy__deps: ['$SLF'],
  slf_destroy: function() {
    SLF.generation++;
    SLF.hideToolTip();
    if (SLF.frame) SLF.frame.remove();
    SLF.frame = null;
    SLF.top = null;
    SLF.els = [];
  },

  slf_text__deps: ['$SLF', 'malloc'],
  slf_text: function(id) {
    var el = SLF.els[id], text;
    if (el.dataset.kind === 'text') text = el.value;
    else text = el.textContent;
    if (el.dataset.kind === 'label') text = text.replace(/\n/g, '\r\n');
    var size = lengthBytesUTF8(text) + 1, ptr = _malloc(size);
    if (ptr) stringToUTF8(text, ptr, size);
    return ptr;
  },

  slf_set_text__deps: ['$SLF'],
  slf_set_text: function(id, text) {
    var el = SLF.els[id], value = UTF8ToString(text);
    if (el.dataset.kind === 'text') {
      el.value = value;
      SLF.describe();
    } else {
      el.textContent = el.dataset.kind === 'label' ? value.replace(/\r\n/g, '\n') : value;
    }
  },

  slf_move_top__deps: ['$SLF'],
  slf_move_top: function(id, top) {
    SLF.els[id].style.top = SLF.px(top);
  },

  slf_set_scroll__deps: ['$SLF'],
  slf_set_scroll: function(id, value, max) {
    var bar = SLF.els[id];
    bar.slfValue = value;
    bar.slfMax = max;
    bar.setAttribute('aria-valuenow', value);
    bar.setAttribute('aria-valuemax', max);
    bar.setAttribute('aria-valuemin', 0);
    SLF.placeThumb(bar, value);
  },

  slf_error_box__deps: ['$SLF'],
  slf_error_box: function(caption, message) {
    // Modal in the page: it covers the page and takes every key until 确定 closes it.
    var modal = document.createElement('div');
    modal.className = 'slf-modal';
    var box = document.createElement('div');
    box.className = 'slf-box';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-modal', 'true');
    var title = document.createElement('div');
    title.className = 'slf-caption';
    title.style.textAlign = 'left';
    title.style.padding = '2px 6px';
    title.textContent = UTF8ToString(caption);
    var text = document.createElement('p');
    text.textContent = UTF8ToString(message);
    var row = document.createElement('div');
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = '确定';
    ok.addEventListener('click', function() { if (SLF.boxes.length && SLF.boxes[0].ok === ok) SLF.closeBox(); });
    row.appendChild(ok);
    box.appendChild(title);
    box.appendChild(text);
    box.appendChild(row);
    modal.appendChild(box);
    SLF.font(modal, '宋体', 9, 400);
    box.setAttribute('aria-label', title.textContent);
    SLF.boxes.push({modal: modal, ok: ok, caption: title.textContent, text: text.textContent,
                    focus: document.activeElement});
    if (SLF.boxes.length === 1) SLF.showBox();
  },

  slf_open_address__deps: ['$SLF'],
  slf_open_address: function(address) {
    // A new tab that cannot reach back to this page.
    // With noopener the browser gives back no handle, so whether it opened cannot be known here.
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
  },

  slf_copy__deps: ['$SLF'],
  slf_copy: function(text) {
    // Within the user's click or key, as the browser asks; the last text copied is kept for the page.
    var value = UTF8ToString(text);
    SLF.clipboard = value;
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(value).catch(function() {});
  },

  slf_set_cursor__deps: ['$SLF'],
  slf_set_cursor: function(hand) {
    var el = SLF.pointerEl;
    if (!el && SLF.lastPointer) el = document.elementFromPoint(SLF.lastPointer[0], SLF.lastPointer[1]);
    if (!el) return -1;
    var previous = el.style.cursor === 'pointer' ? 1 : 0;
    el.style.cursor = hand === 1 ? 'pointer' : hand === 0 ? 'default' : 'none';
    return previous;
  }
});
