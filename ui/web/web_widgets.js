// The page's side of the web backend: DOM elements for the plan's controls, at their pixel boxes, and the
// user's input turned into calls of the backend (_slf_web_*). Which control, what box, which order: all
// of it comes from the plan through web_backend.cpp. Lengths arrive in the plan's pixels, which are the
// screen's; CSS pixels are those divided by devicePixelRatio; the one-column plan of a phone comes in CSS
// pixels. The page shows a window of each generation (SLF.wins); slf_use picks the one the backend's calls
// are about, and each element's listeners pick their own. Beyond the plan the page itself gives the edit
// commands of a box's menu, the live region, the printed sheet and the dark scheme.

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
    next: 0,
    wins: {},  // by generation: each window the page shows, its elements, its frame and its state
    win: null,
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
        '.slf-box button{min-width:6em;font:inherit}' +
        '.slf-close{float:right;background:none;border:0;color:inherit;font:inherit;padding:0 4px;cursor:default}' +
        '.slf-working{display:none;white-space:pre-wrap;padding:6px 8px;border-top:1px solid #808080}' +
        '.slf-commands{display:none}' +
        '.slf-menu{position:fixed;z-index:15;background:#f0f0f0;border:1px solid #808080;padding:2px;' +
        'box-shadow:2px 2px 4px rgba(0,0,0,.4);min-width:12em}' +
        '.slf-menu button{display:block;width:100%;text-align:left;border:0;background:none;font:inherit;' +
        'color:inherit;padding:3px 20px}.slf-menu button:focus{background:#0a246a;color:#fff;outline:0}' +
        '.slf-menu button:disabled{color:#808080}.slf-menu hr{border:0;border-top:1px solid #a0a0a0;margin:3px 1px}' +
        '.slf-live,.slf-print{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%)}' +
        '.slf-print{display:none}' +
        '@media (hover:none){.slf-frame:not(.slf-narrow)>.slf-working.slf-has{display:block}}' +
        // One column for a phone: the window is the page, nothing wider than the screen.
        'body.slf-narrow-page{background:#f0f0f0;min-height:0}' +
        '.slf-frame.slf-narrow{position:relative!important;left:0!important;top:0!important;border:0!important;box-shadow:none}' +
        '.slf-narrow>.slf-caption{display:none}' +
        '.slf-narrow.slf-panel>.slf-caption{display:block;height:auto!important;line-height:44px!important;font-size:16px!important}' +
        '.slf-narrow .slf-close{float:none;min-height:44px;min-width:44px;margin-right:8px}' +
        '.slf-narrow .slf-window{overflow:visible}.slf-narrow .slf-page{border:0!important;overflow:visible}' +
        '.slf-narrow .slf-label{white-space:pre-wrap;word-break:break-all;overflow:visible}' +
        '.slf-narrow .slf-commands,.slf-narrow .slf-working.slf-has{display:block;z-index:10000}' +
        '.slf-narrow .slf-working{position:absolute;border:1px solid #a0a0a0;padding:6px 8px;line-height:1.4;background:#fff}' +
        '.slf-panel-open>.slf-frame:not(.slf-panel){display:none!important}' +
        '@media print{body{background:#fff!important}body>*:not(.slf-print){display:none!important}' +
        '.slf-print{display:block;position:static;width:auto;height:auto;clip-path:none;white-space:pre-wrap;' +
        'font:12pt ' + SLF.stack + ';color:#000}}' +
        // The desktop's dark scheme: dark faces, light text, the link a lighter blue that stays readable.
        '@media (prefers-color-scheme:dark){body{background:#202020}' +
        '.slf-frame,.slf-window,.slf-label,.slf-box,.slf-menu,body.slf-narrow-page{background:#2b2b2b;color:#e8e8e8}' +
        '.slf-window{color:#e8e8e8}.slf-text{background:#1b1b1b;color:#fff;border-color:#555}' +
        '.slf-window button,.slf-box button,.slf-commands button{background:#3c3c3c;color:#f0f0f0;border:1px solid #6a6a6a}' +
        '.slf-line>div{background:#c8c8c8}.slf-page{border-color:#8a8a8a}.slf-bar{background:#333}' +
        '.slf-bar>div{background:#4a4a4a;border-color:#666}.slf-up::after{border-bottom-color:#ddd}' +
        '.slf-down::after{border-top-color:#ddd}.slf-tip{background:#3a3a30;color:#f0f0e0;border-color:#999}' +
        '.slf-narrow .slf-working{background:#2b2b2b}[role=link]{color:#8ab4ff!important}}';
      document.head.appendChild(style);
      // Keys reach the window first: Tab walks the plan's order; the box, while one is up, takes them all.
      window.addEventListener('keydown', function(e) { SLF.key(e); }, true);
      window.addEventListener('keyup', function(e) { SLF.keyUp(e); }, true);
      window.addEventListener('mousemove', function(e) { SLF.lastPointer = [e.clientX, e.clientY]; }, true);
      // Closing the tab closes the window, as its frame's close box does on the desktop.
      window.addEventListener('pagehide', function() {
        Object.keys(SLF.wins).reverse().forEach(function(gen) { if (SLF.wins[gen]) _slf_web_close(+gen); });
      });
      // A resize or a turn of the phone plans each window again for the page's new width.
      window.addEventListener('resize', function() { SLF.resized(); });
      window.addEventListener('mousedown', function(e) { if (SLF.menu && !SLF.menu.el.contains(e.target)) SLF.closeMenu(false); }, true);
      var live = document.createElement('div');
      live.className = 'slf-live';
      live.setAttribute('role', 'status');
      live.setAttribute('aria-live', 'polite');
      SLF.live = live;
      var print = document.createElement('div');
      print.className = 'slf-print';
      SLF.print = print;
      var add = function() { document.body.appendChild(live); document.body.appendChild(print); };
      if (document.body) add(); else document.addEventListener('DOMContentLoaded', add);
    },
    px: function(v) { return (v / SLF.dpr) + 'px'; },
    // The window of this generation becomes the one the backend's calls are about; false when it is gone.
    use: function(gen) {
      var w = SLF.wins[gen];
      if (!w) return false;
      SLF.win = w;
      SLF.generation = gen;
      SLF.els = w.els;
      SLF.top = w.top;
      SLF.frame = w.frame;
      SLF.dpr = w.dpr;
      return true;
    },
    // The window whose element has the focus, else the one shown last.
    focusedWin: function() {
      var best = null;
      for (var gen in SLF.wins) {
        var w = SLF.wins[gen];
        if (w.frame.contains(document.activeElement)) return w;
        if (w.frame.style.display !== 'none' && (!best || w.gen > best.gen)) best = w;
      }
      return best;
    },
    resized: function() {
      if (SLF.resizing) return;
      SLF.resizing = true;
      requestAnimationFrame(function() {
        SLF.resizing = false;
        var width = document.documentElement.clientWidth;
        Object.keys(SLF.wins).forEach(function(gen) { if (SLF.wins[gen]) _slf_web_resized(+gen, width); });
      });
    },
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
      if (event === 0) SLF.hideToolTip();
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
      if (SLF.menu) {
        SLF.menuKey(e);
        return;
      }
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
      var w = SLF.focusedWin();
      if (!w || !SLF.use(w.gen)) return;
      var active = document.activeElement;
      // The frame's own buttons and a phone's command buttons are the browser's to press.
      if ((!SLF.top.contains(active) && w.frame.contains(active)) || (w.commands && w.commands.contains(active))) return;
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
      var live = function() { return SLF.use(gen); };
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
      if (!SLF.use(gen)) return null;
      var el = SLF.els[id];
      if (!el || text === '') return null;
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
      // boxes has returned; the working in view and the printed sheet say it too.
      var w = SLF.win;
      if (!w || w.describing) return;
      w.describing = true;
      var gen = w.gen;
      SLF.defer(function() {
        w.describing = false;
        if (!SLF.use(gen)) return;
        var working = '';
        for (var id = 0; id < w.els.length; ++id) {
          var el = w.els[id];
          if (!el || el.dataset.kind !== 'text') continue;
          var ptr = _slf_web_tooltip(gen, id);
          if (!SLF.use(gen)) return;
          var text = ptr ? UTF8ToString(ptr) : '';
          if (ptr) _free(ptr);
          if (text) el.setAttribute('aria-description', text); else el.removeAttribute('aria-description');
          if (id === w.workingOf) working = text;
        }
        if (w.working) {
          w.working.textContent = working;
          w.working.classList.toggle('slf-has', working !== '');
          SLF.placeBelowWorking(w);
        }
        // A phone's command buttons are enabled as the menus' commands are.
        if (w.commands)
          [].forEach.call(w.commands.children, function(button) {
            button.disabled = _slf_web_command_enabled(gen, +button.dataset.box, +button.dataset.command) !== 1;
          });
        if (w.workingOf >= 0) {
          SLF.announce(w);
          SLF.printSheet(w, working);
        }
        w.written = [];
      });
    },
    // The result boxes that 计算 wrote, said politely once the handler is done.
    announce: function(w) {
      var said = [];
      w.written.forEach(function(id) {
        var el = w.els[id];
        if (el && el.value !== '') said.push(el.getAttribute('aria-label') + '：' + el.value);
      });
      if (said.length && SLF.live) SLF.live.textContent = said.join('；');
    },
    // A figure printed belongs to the amount beside it: a result box and the working are printed only while
    // the layer lets the box's figure be copied (its menu's first command).
    printSheet: function(w, working) {
      if (!SLF.print) return;
      var lines = [];
      w.order.forEach(function(id) {
        var el = w.els[id];
        if (!el || el.dataset.kind !== 'text') return;
        if (w.menus[id] && _slf_web_command_enabled(w.gen, id, 0) !== 1) return;
        lines.push(el.getAttribute('aria-label') + '：' + el.value);
      });
      var belongs = w.menus[w.workingOf] && _slf_web_command_enabled(w.gen, w.workingOf, 0) === 1;
      SLF.print.textContent = lines.join('\n') + (working && belongs ? '\n\n' + working : '');
    },
    placeBelowWorking: function(w) {
      if (!w.narrow) return;
      var extra = w.working && w.working.classList.contains('slf-has') ? w.working.offsetHeight : 0;
      w.below.forEach(function(item) { item[0].style.top = (item[1] + extra) + 'px'; });
      w.top.style.height = (w.narrow.height + extra) + 'px';
      var page = w.pageBox;
      if (page) page.style.height = (w.narrow.height + extra) + 'px';
    },
    // A text box's own menu: the edit commands the page can carry out, then the design's commands.
    openMenu: function(gen, id, x, y) {
      SLF.closeMenu(false);
      var w = SLF.wins[gen], el = w.els[id], entries = w.menus[id];
      var menu = document.createElement('div');
      menu.className = 'slf-menu';
      menu.setAttribute('role', 'menu');
      SLF.font(menu, w.top.dataset.face, +w.top.dataset.points, +w.top.dataset.weight);
      // As the desktop's edit menu enables its own: what changes the text only where the user may type,
      // 全选 only while something is left to select.
      var selected = el.selectionStart !== el.selectionEnd, writable = !el.readOnly;
      var all = el.value !== '' && !(el.selectionStart === 0 && el.selectionEnd === el.value.length);
      var items = [];
      entries.forEach(function(entry) {
        if (entry.action === 6) {
          menu.appendChild(document.createElement('hr'));
          return;
        }
        var item = document.createElement('button');
        item.type = 'button';
        item.setAttribute('role', 'menuitem');
        item.tabIndex = -1;
        var access = /\(&(.)\)/.exec(entry.text);
        item.textContent = entry.text.replace('&', '');
        item.slfKey = access ? access[1].toLowerCase() : '';
        var enabled = [writable, writable && selected, selected,
                       writable && !!(navigator.clipboard && navigator.clipboard.readText), writable && selected,
                       all, false, true][entry.action];
        if (entry.action === 7) enabled = _slf_web_command_enabled(gen, id, entry.command) === 1;
        item.disabled = !enabled;
        item.addEventListener('mousedown', function(e) { e.preventDefault(); });
        item.addEventListener('click', function() { SLF.chooseMenu(entry); });
        menu.appendChild(item);
        items.push(item);
      });
      document.body.appendChild(menu);
      var r = menu.getBoundingClientRect();
      menu.style.left = Math.max(0, Math.min(x, innerWidth - r.width)) + 'px';
      menu.style.top = Math.max(0, Math.min(y, innerHeight - r.height)) + 'px';
      SLF.menu = {el: menu, gen: gen, id: id, items: items, box: el};
      var first = items.filter(function(item) { return !item.disabled; })[0];
      if (first) first.focus({preventScroll: true});
    },
    closeMenu: function(refocus) {
      var menu = SLF.menu;
      if (!menu) return;
      SLF.menu = null;
      menu.el.remove();
      if (refocus && menu.box.isConnected) menu.box.focus({preventScroll: true});
    },
    chooseMenu: function(entry) {
      var menu = SLF.menu;
      if (!menu) return;
      SLF.closeMenu(true);
      var el = menu.box, gen = menu.gen;
      if (!SLF.use(gen)) return;
      var edit = ['undo', 'cut', 'copy', null, 'delete'][entry.action];
      if (edit) {
        document.execCommand(edit);
      } else if (entry.action === 3) {
        navigator.clipboard.readText().then(function(text) {
          if (!el.isConnected) return;
          el.setRangeText(text, el.selectionStart, el.selectionEnd, 'end');
          el.dispatchEvent(new Event('input', {bubbles: true}));
        }, function() {});
      } else if (entry.action === 5) {
        el.select();
      } else if (entry.action === 7) {
        _slf_web_command(gen, menu.id, entry.command);
      }
    },
    menuKey: function(e) {
      var menu = SLF.menu, items = menu.items.filter(function(item) { return !item.disabled; });
      var at = items.indexOf(document.activeElement);
      e.preventDefault();
      e.stopPropagation();
      if (e.key === 'Escape' || e.key === 'Tab') {
        SLF.closeMenu(true);
      } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        var next = items[(at + (e.key === 'ArrowDown' ? 1 : items.length - 1) + (at < 0 && e.key === 'ArrowUp' ? 1 : 0)) % items.length];
        if (next) next.focus({preventScroll: true});
      } else if ((e.key === 'Enter' || e.key === ' ') && at >= 0 && !e.repeat) {
        items[at].click();
      } else if (e.key.length === 1) {
        var hit = items.filter(function(item) { return item.slfKey === e.key.toLowerCase(); })[0];
        if (hit) hit.click();
      }
    },
    // On a phone a later window is a panel over the whole page, until its way back closes it.
    panelOpened: function(w) {
      if (w.panel) return;
      w.panel = true;
      if (!w.returnFocus) w.returnFocus = document.activeElement;
      w.returnScroll = scrollY;
      w.frame.classList.add('slf-panel');
      document.body.classList.add('slf-panel-open');
      if (w.close) w.close.textContent = '‹ 返回';
      window.scrollTo(0, 0);
    },
    panelClosed: function(w) {
      w.panel = false;
      w.frame.classList.remove('slf-panel');
      if (w.close) w.close.textContent = '×';
      var open = false;
      for (var gen in SLF.wins) if (SLF.wins[gen].panel) open = true;
      if (!open) document.body.classList.remove('slf-panel-open');
      if (w.returnFocus && w.returnFocus.isConnected) w.returnFocus.focus({preventScroll: true});
      window.scrollTo(0, w.returnScroll || 0);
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
  slf_build_window: function(caption, width, height, face, points, weight, dotsPerInch, closable) {
    var gen = ++SLF.next;
    var w = {gen: gen, els: [], dpr: dotsPerInch / 96, workingOf: -1, written: [], order: [], below: [],
             narrow: null, commands: null, working: null, menus: {}};
    SLF.wins[gen] = w;
    SLF.dpr = w.dpr;
    SLF.els = w.els;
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
    if (closable) {
      // A later window can be closed from its frame; on a phone it is a panel, and this is the way back.
      var close = document.createElement('button');
      close.type = 'button';
      close.className = 'slf-close';
      close.textContent = '×';
      close.setAttribute('aria-label', '关闭');
      close.tabIndex = -1;
      close.addEventListener('click', function() { if (SLF.wins[gen]) _slf_web_close(gen); });
      title.insertBefore(close, title.firstChild);
      w.close = close;
      frame.setAttribute('role', 'dialog');
      frame.setAttribute('aria-label', title.textContent);
    } else {
      document.title = UTF8ToString(caption);
    }
    frame.appendChild(title);
    frame.appendChild(top);
    frame.dataset.gen = gen;
    w.caption = title;
    w.closable = !!closable;
    document.body.appendChild(frame);
    w.frame = frame;
    w.top = top;
    SLF.use(gen);
    return gen;
  },

  // The window as one column for a phone: each control at its box in CSS pixels, the menus' commands as
  // buttons, the working in view. The elements stay, so texts, focus and the result stay with them.
  slf_layout_begin__deps: ['$SLF'],
  slf_layout_begin: function(width, height) {
    var w = SLF.win;
    if (!w.narrow) {
      w.els.forEach(function(el) { if (el) el.slfDesigned = el.style.cssText; });
      w.topDesigned = w.top.style.cssText;
      w.captionDesigned = w.caption.style.cssText;
      if (w.working) w.workingDesigned = w.working.style.cssText;
    }
    w.narrow = {width: width, height: height};
    w.below = [];
    w.frame.classList.add('slf-narrow');
    document.body.classList.add('slf-narrow-page');
    w.top.style.width = width + 'px';
    // A command button that has the focus has it again in the new column.
    w.focusedCommand = w.commands ? [].indexOf.call(w.commands.children, document.activeElement) : -1;
    if (w.commands) w.commands.remove();
    w.commands = document.createElement('div');
    w.commands.className = 'slf-commands';
    w.top.appendChild(w.commands);
    if (w.shown && w.closable) SLF.panelOpened(w);
  },

  slf_layout_control__deps: ['$SLF'],
  slf_layout_control: function(id, shown, left, top, width, height, fontPixels, lineHeight, flowsIn, before,
                               belowWorking) {
    var w = SLF.win, el = w.els[id];
    if (flowsIn >= 0) {
      var notice = w.els[flowsIn], focused = document.activeElement === el;
      if (el.parentElement !== notice) {
        var full = notice.textContent, lead = UTF8ToString(before);
        el.slfHome = [el.parentElement, el.nextSibling, full];
        notice.textContent = '';
        notice.appendChild(document.createTextNode(lead));
        notice.appendChild(el);
        notice.appendChild(document.createTextNode(full.slice(lead.length + el.textContent.length)));
      }
      el.style.cssText = 'position:static;display:inline;font:inherit;background:transparent;color:' +
                         (el.slfDesigned.match(/(?:^|;)\s*color: ([^;]*)/) || [0, 'inherit'])[1];
      if (focused) el.focus({preventScroll: true});
      return;
    }
    if (!shown) {
      el.style.display = 'none';
      return;
    }
    el.style.display = '';
    el.style.left = left + 'px';
    el.style.top = top + 'px';
    el.style.width = width + 'px';
    el.style.height = height + 'px';
    var kind = el.dataset.kind;
    if (kind !== 'page' && kind !== 'line' && kind !== 'vscroll') {
      el.style.fontSize = fontPixels + 'px';
      el.style.lineHeight = lineHeight + 'px';
    }
    if (belowWorking) w.below.push([el, top]);
  },

  slf_layout_command__deps: ['$SLF'],
  slf_layout_command: function(box, command, text, left, top, width, height, fontPixels) {
    var w = SLF.win, gen = w.gen, button = document.createElement('button');
    button.type = 'button';
    button.textContent = UTF8ToString(text);
    button.style.cssText = 'left:' + left + 'px;top:' + top + 'px;width:' + width + 'px;height:' + height +
                           'px;font-size:' + fontPixels + 'px;font-family:' + SLF.stack;
    button.dataset.command = command;
    button.dataset.box = box;
    button.addEventListener('click', function() {
      if (SLF.use(gen)) _slf_web_command(gen, box, command);
    });
    w.commands.appendChild(button);
  },

  slf_layout_working__deps: ['$SLF'],
  slf_layout_working: function(left, top, width, fontPixels) {
    var w = SLF.win;
    if (!w.working) return;
    w.top.appendChild(w.working);
    w.working.style.left = left + 'px';
    w.working.style.top = top + 'px';
    w.working.style.width = width + 'px';
    w.working.style.fontSize = fontPixels + 'px';
  },

  slf_layout_end__deps: ['$SLF'],
  slf_layout_end: function() {
    var w = SLF.win;
    SLF.placeBelowWorking(w);
    SLF.describe();
    var again = w.focusedCommand >= 0 && w.commands.children[w.focusedCommand];
    if (again) again.focus({preventScroll: true});
    // A scroll bar that the longer page brings takes its width: plan again for what is left.
    var width = document.documentElement.clientWidth;
    if (width !== w.narrow.width && width >= 320) SLF.resized();
  },

  slf_layout_designed__deps: ['$SLF'],
  slf_layout_designed: function() {
    var w = SLF.win;
    if (!w.narrow) return;
    w.els.forEach(function(el) {
      if (!el) return;
      if (el.slfHome) {
        var home = el.slfHome, notice = el.parentElement, focused = document.activeElement === el;
        el.slfHome = null;
        notice.textContent = home[2];
        home[0].insertBefore(el, home[1]);
        if (focused) el.focus({preventScroll: true});
      }
      el.style.cssText = el.slfDesigned;
    });
    w.top.style.cssText = w.topDesigned;
    w.caption.style.cssText = w.captionDesigned;
    if (w.working) {
      w.working.style.cssText = w.workingDesigned;
      w.frame.appendChild(w.working);
    }
    if (w.commands) w.commands.remove();
    w.commands = null;
    w.narrow = null;
    w.below = [];
    w.frame.classList.remove('slf-narrow');
    if (w.panel) SLF.panelClosed(w);
    var narrow = false;
    for (var gen in SLF.wins) if (SLF.wins[gen].narrow) narrow = true;
    if (!narrow) document.body.classList.remove('slf-narrow-page');
  },

  slf_place__deps: ['$SLF'],
  slf_place: function(x, y) {
    SLF.frame.style.left = SLF.px(x);
    SLF.frame.style.top = SLF.px(y);
  },

  slf_page_width: function() {
    return typeof innerWidth === 'number' ? innerWidth : 1024;
  },

  slf_use__deps: ['$SLF'],
  slf_use: function(gen) { SLF.use(gen); },

  // The text box whose working is shown as text where a touch has no hover, below the window.
  slf_working_of__deps: ['$SLF'],
  slf_working_of: function(id) {
    var w = SLF.win, working = document.createElement('div');
    working.className = 'slf-working';
    working.setAttribute('aria-hidden', 'true');  // a screen reader has it as the box's description
    SLF.font(working, SLF.top.dataset.face, +SLF.top.dataset.points, +SLF.top.dataset.weight);
    w.working = working;
    w.workingOf = id;
    w.frame.appendChild(working);
  },

  slf_read_order__deps: ['$SLF'],
  slf_read_order: function(id) { SLF.win.order.push(id); },

  // A text box's menu, entry by entry: action a ui::MenuAction, command its number for a Command.
  slf_menu_entry__deps: ['$SLF'],
  slf_menu_entry: function(id, action, text, command) {
    var menus = SLF.win.menus;
    (menus[id] = menus[id] || []).push({action: action, text: UTF8ToString(text), command: command});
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
      el.addEventListener('click', function(e) { if (SLF.use(gen)) { e.preventDefault(); SLF.fire(id, 0, null); } });
    } else if (k === 'text') {
      el = document.createElement('input');
      el.type = 'text';
      el.className = 'slf-text';
      el.spellcheck = false;
      el.autocomplete = 'off';
      el.value = value;
      el.addEventListener('input', function() { if (SLF.use(gen)) SLF.describe(); });
      var hover = null;
      el.addEventListener('mouseenter', function() {
        hover = setTimeout(function() { if (SLF.use(gen)) SLF.toolTip(id); }, 500);
      });
      el.addEventListener('contextmenu', function(e) {
        if (!SLF.use(gen) || !SLF.win.menus[id]) return;
        e.preventDefault();
        var r = el.getBoundingClientRect();
        // The menu key and Shift+F10 say no place: the menu opens at the box.
        var x = e.clientX || r.left, y = e.clientY || r.bottom;
        SLF.openMenu(gen, id, x, y);
      });
      el.addEventListener('mouseleave', function() { clearTimeout(hover); SLF.hideToolTip(); });
    } else {
      el = document.createElement('div');
      el.className = 'slf-' + k;
      if (k === 'label') {
        el.textContent = value;
        var pressed = false;
        el.addEventListener('mousedown', function(e) {
          if (e.button === 0) pressed = true;
          // A click leaves the focus where it is, as a label's does on the desktop, the link's too.
          if (link) e.preventDefault();
        });
        el.addEventListener('mouseup', function(e) {
          if (e.button !== 0 || !pressed) return;
          pressed = false;
          var r = el.getBoundingClientRect();
          if (SLF.use(gen) && e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom)
            SLF.fire(id, 0, null);
        });
        el.addEventListener('mousemove', function(e) { if (SLF.use(gen)) SLF.fire(id, 1, e); });
        if (link) {
          // A link a keyboard reaches and Enter follows, as the layer answers the key.
          el.setAttribute('role', 'link');
          el.setAttribute('aria-label', UTF8ToString(name));
          el.tabIndex = 0;
        }
      } else if (k === 'page') {
        var client = document.createElement('div');
        client.className = 'slf-client';
        el.appendChild(client);
        el.slfClient = client;
        SLF.pin(el);
        SLF.pin(client);
        el.style.borderWidth = SLF.px(1);
        SLF.win.pageBox = SLF.win.pageBox || el;
      } else if (k === 'vscroll') {
        el.className = 'slf-bar';
        SLF.win.bar = el;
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
  slf_set_limit: function(id, limit, readOnly) {
    SLF.els[id].maxLength = limit;
    SLF.els[id].readOnly = !!readOnly;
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
    var w = SLF.win;
    if (first) {
      SLF.frame.style.position = 'absolute';
      SLF.frame.style.left = SLF.px(x);
      SLF.frame.style.top = SLF.px(y);
    }
    SLF.frame.style.display = '';
    w.shown = true;
    if (w.narrow && w.closable) SLF.panelOpened(w);
    else if (first && w.closable) w.returnFocus = document.activeElement;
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
    var w = SLF.win;
    SLF.hideToolTip();
    if (SLF.menu && SLF.menu.gen === SLF.generation) SLF.closeMenu(false);
    if (w) {
      delete SLF.wins[w.gen];
      w.frame.remove();
      if (w.panel) SLF.panelClosed(w);
      else if (w.returnFocus && w.returnFocus.isConnected) w.returnFocus.focus({preventScroll: true});
    }
    SLF.win = null;
    SLF.generation = 0;
    SLF.frame = null;
    SLF.top = null;
    SLF.els = [];
  },

  slf_text__deps: ['$SLF', 'malloc'],
  slf_text: function(id) {
    var el = SLF.els[id], text;
    if (el.dataset.kind === 'text') text = el.value;
    else text = el.textContent;
    var size = lengthBytesUTF8(text) + 1, ptr = _malloc(size);
    if (ptr) stringToUTF8(text, ptr, size);
    return ptr;
  },

  slf_set_text__deps: ['$SLF'],
  slf_set_text: function(id, text) {
    var el = SLF.els[id], value = UTF8ToString(text);
    if (el.dataset.kind === 'text') {
      el.value = value;
      if (SLF.win.written.indexOf(id) < 0) SLF.win.written.push(id);
      SLF.describe();
    } else {
      el.textContent = value;
    }
  },

  slf_move_top__deps: ['$SLF'],
  slf_move_top: function(id, top) {
    var el = SLF.els[id];
    // On a phone the page is the column and the browser scrolls it; the designed place comes back with
    // the designed window.
    if (SLF.win.narrow) el.slfDesigned = el.slfDesigned.replace(/top: [^;]*;/, 'top: ' + SLF.px(top) + ';');
    else el.style.top = SLF.px(top);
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
