// The page around the game: checks the browser can show it, downloads its files with a
// loading bar, starts it, and looks after what a phone game needs from its page: sound
// after the first tap, full screen, the screen kept awake during a run, a clear page when
// the graphics are lost or the game has ended, and the offline copy (sw.js).
'use strict';
(function () {
  var build = window.bendrunnerBuild;  // stamped in by web/stage-site.py
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var statusText = document.getElementById('status');
  var fill = document.getElementById('fill');
  var page = window.bendrunnerPage = {wakeLockHeld: false, ended: false};

  function versioned(name) { return name + '?v=' + build.version; }

  // ---- The page's own texts, in the browser's first language as the game's are ----

  var chinese = /^zh/i.test((navigator.languages && navigator.languages[0]) || navigator.language || '');
  var kTexts = {
    'loading': ['Loading…', '加载中…'],
    'starting': ['Starting…', '正在启动…'],
    'load.title': ['The game could not load', '游戏无法加载'],
    'load.offline': ['This device is offline and has no copy of the game yet. Connect once and it will play offline after.',
                     '此设备未联网，也还没有游戏的副本。联网打开一次后即可离线游玩。'],
    'load.missing': ['A file did not arrive ({0}). A new version may have been published meanwhile.',
                     '有文件未能下载（{0}）。可能刚好发布了新版本。'],
    'try_again': ['Try again', '重试'],
    'stopped.title': ['The game stopped', '游戏已停止'],
    'reload': ['Reload', '重新加载'],
    'save_restored': ['Your save was lost by the browser and has been restored from its backup copy.',
                      '浏览器丢失了你的存档，已从备份中恢复。'],
    'ended.title': ['The game has ended', '游戏已结束'],
    'saved': ['Your progress is saved.', '你的进度已保存。'],
    'play_again': ['Play again', '再玩一次'],
    'lost.title': ['The picture was lost', '画面丢失了'],
    'lost.text': ['The browser took the graphics away from the game, as phones do when memory runs short. ' +
                  'Your progress is saved.', '浏览器收回了游戏的图形资源（手机内存不足时常会这样）。你的进度已保存。'],
    'tap_to_reload': ['Tap to reload', '点击重新加载'],
    'webgl.title': ['This browser cannot show the game', '此浏览器无法显示游戏'],
    'webgl.text': ['Bendrunner draws its world with WebGL 2, which this browser or device does not offer right now. ' +
                   'Try turning on hardware acceleration (graphics) in the browser\'s settings, updating the browser, ' +
                   'or opening this page in another up-to-date browser.',
                   '弯道跑者用 WebGL 2 绘制画面，而此浏览器或设备目前不支持。请在浏览器设置中打开硬件加速（图形），' +
                   '更新浏览器，或用另一个较新的浏览器打开此页面。'],
  };
  function say(key, arg) { return kTexts[key][chinese ? 1 : 0].replace('{0}', arg); }
  document.documentElement.lang = chinese ? 'zh-CN' : 'en';
  statusText.textContent = say('loading');

  // ---- Full-page messages ----

  function showMessage(title, text, button, onTap) {
    loading.hidden = true;
    document.getElementById('message-title').textContent = title;
    document.getElementById('message-text').textContent = text;
    var b = document.getElementById('message-button');
    b.textContent = button;
    b.onclick = onTap;
    document.getElementById('message').hidden = false;
  }

  function showToast(text) {
    var toast = document.getElementById('toast');
    toast.textContent = text;
    toast.hidden = false;
    setTimeout(function () { toast.hidden = true; }, 6000);
  }

  // Reloads once the save has reached lasting storage.
  function reloadSaved() {
    if (window.Module && Module.whenSaved) Module.whenSaved(function () { location.reload(); });
    else location.reload();
  }

  // ---- Loading: every file's bytes, then the start-up; the bar ends with the first frame ----

  var files = ['bendrunner.js', 'bendrunner.wasm', 'bendrunner.data'];
  var received = {};
  var kDownloadShare = 0.85;

  function setBar(fraction, text) {
    fill.style.width = (100 * Math.min(1, fraction)) + '%';
    if (text) statusText.textContent = text;
  }

  function showDownloaded() {
    var total = 0, got = 0;
    files.forEach(function (f) { total += build.files[f]; got += received[f] || 0; });
    setBar(kDownloadShare * got / total);
  }

  // The game's code compiles while it downloads, where the browser can.
  var compiled = null;

  // The file's bytes, counted as they arrive (the sizes are those before compression).
  function download(name) {
    return fetch(versioned(name)).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      if (/\.wasm$/.test(name) && WebAssembly.compileStreaming) compiled = WebAssembly.compileStreaming(response.clone());
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [], length = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) return join(chunks, length);
          chunks.push(part.value);
          length += part.value.length;
          received[name] = length;
          showDownloaded();
          return pump();
        });
      }
      return pump();
    }).then(function (bytes) {
      received[name] = bytes.byteLength;
      showDownloaded();
      return bytes;
    });
  }

  function join(chunks, length) {
    var all = new Uint8Array(length), at = 0;
    chunks.forEach(function (c) { all.set(c, at); at += c.length; });
    return all.buffer;
  }

  function failedToLoad(error) {
    console.error('bendrunner: cannot load the game: ' + error.message);
    var offline = navigator.onLine === false;
    showMessage(say('load.title'), offline ? say('load.offline') : say('load.missing', error.message), say('try_again'),
                function () { location.reload(); });
  }

  function start(parts) {
    setBar(kDownloadShare, say('starting'));
    window.Module = {
      canvas: canvas,
      wasmBinary: parts[1],
      instantiateWasm: function (imports, receive) {
        (compiled || WebAssembly.compile(parts[1])).then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
        }).catch(function (error) { Module.onAbort(error); });
        return {};
      },
      getPreloadedPackage: function () { return parts[2]; },
      locateFile: function (path) { return versioned(path); },
      // The runtime reports "Running..." and then an empty status; the bar follows the
      // start-up instead and ends with the first frame.
      setStatus: function () {},
      onRuntimeInitialized: function () { setBar(0.95); },
      onAbort: function (what) {
        showMessage(say('stopped.title'), String(what), say('reload'), function () { location.reload(); });
      },
      onFirstFrame: function () {
        setBar(1);
        loading.hidden = true;
        if (page.saveRestored) showToast(say('save_restored'));
      },
      onSaveRestored: function () { page.saveRestored = true; },
      onGameEnded: onGameEnded,
      onRunPlaying: onRunPlaying,
    };
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([parts[0]], {type: 'text/javascript'}));
    document.body.appendChild(script);
  }

  // ---- The end of the game: quitting in a page leaves it, so the page offers a new game ----

  function onGameEnded() {
    page.ended = true;
    onRunPlaying(false);
    if (Module.persistFiles) Module.persistFiles(true);
    showMessage(say('ended.title'), say('saved'), say('play_again'), reloadSaved);
  }

  // ---- Lost graphics: phones take WebGL away under memory pressure ----

  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    console.log('bendrunner: the WebGL context was lost');
    if (window.Module && Module.pauseMainLoop) Module.pauseMainLoop();
    if (window.Module && Module.persistFiles) Module.persistFiles(true);
    onRunPlaying(false);
    showMessage(say('lost.title'), say('lost.text'), say('tap_to_reload'), reloadSaved);
  }, false);

  // ---- Sound: a browser starts audio only inside a tap or key press, so every such
  // gesture tries again until the audio runs, also after the page was hidden ----

  function wakeAudio() {
    var sdl = window.Module && Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(function () {});
  }

  // ---- Full screen on the first tap of a touch screen ----

  var askedFullscreen = false;
  function goFullscreen() {
    if (askedFullscreen) return;
    askedFullscreen = true;
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen || matchMedia('(display-mode: fullscreen)').matches) return;
    // No orientation lock: the game plays in landscape too (the installed app asks for
    // portrait through its manifest).
    root.requestFullscreen({navigationUI: 'hide'}).catch(function () {});
  }

  function onGesture(event) {
    wakeAudio();
    if (event.type === 'touchend' || (event.type === 'pointerup' && event.pointerType === 'touch')) goFullscreen();
  }
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, onGesture, {capture: true, passive: true});
  });

  // Motion events need the player's permission on iOS, and a tap to ask for it.
  function askForMotion() {
    window.removeEventListener('touchend', askForMotion);
    window.removeEventListener('click', askForMotion);
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function')
      DeviceMotionEvent.requestPermission().catch(function () {});
  }
  window.addEventListener('touchend', askForMotion);
  window.addEventListener('click', askForMotion);

  // ---- The screen stays awake while a run is played; the browser drops the lock when the
  // page is hidden, so it is taken again on return ----

  var playing = false, wakeLock = null, asking = false;
  function onRunPlaying(now) {
    playing = now && !page.ended;
    if (playing) takeWakeLock();
    else if (wakeLock) wakeLock.release().catch(function () {});
  }

  function takeWakeLock() {
    if (!navigator.wakeLock || wakeLock || asking || document.visibilityState !== 'visible') return;
    asking = true;
    navigator.wakeLock.request('screen').then(function (lock) {
      asking = false;
      wakeLock = lock;
      page.wakeLockHeld = true;
      lock.addEventListener('release', function () {
        wakeLock = null;
        page.wakeLockHeld = false;
      });
      if (!playing) lock.release().catch(function () {});
    }, function (error) {
      asking = false;
      console.log('bendrunner: no screen wake lock: ' + error.message);
    });
  }

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState !== 'visible') return;
    wakeAudio();
    if (playing) takeWakeLock();
  });

  // ---- The offline copy ----

  function registerOfflineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.log('bendrunner: no offline copy: ' + error.message);
    });
  }

  if (!window.bendrunnerHasWebGL2) {  // found out by the page (index.html)
    showMessage(say('webgl.title'), say('webgl.text'), say('try_again'), function () { location.reload(); });
    return;
  }
  Promise.all(files.map(download)).then(start, failedToLoad);
  window.addEventListener('load', registerOfflineCopy);
})();
