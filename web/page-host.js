// The page host: what the phone app around the game is, in a web page. The game calls
// window.bendrunnerHost.call(method, text) for each advert request and reads its two fields;
// the page answers with bendrunner.post(object, operation, text). A portal replaces this one
// file with its own advert SDK's calls (the README has the contract and an example).
//
// This default plays a STAND-IN: a labelled overlay in place of a real advert, as the desktop
// build does with --ads live. It shows only when the page's address asks for live adverts
// (?args=...,--ads,live,...), which also turns adverts on in the game. A rewarded video counts
// down five seconds of time with the page in front and answers "Reward"; closed before the
// end it answers a failure. An interstitial shows for three seconds. Every other method is
// let go. The two fields are unread unless the address gives them (--host-platform NAME,
// --host-enable-ad true|false), as on the desktop.
(function () {
  'use strict';
  var args = new URLSearchParams(location.search).get('args') || '';
  function option(name) {
    var m = new RegExp('(?:^|,)' + name + ',([^,]*)').exec(args);
    return m ? m[1] : undefined;
  }
  var live = option('--ads') === 'live';
  var kVideoSeconds = 5, kInterstitialSeconds = 3;
  var showing = null;  // {video, left, length}
  var overlay = null, title, count, bar;

  function answer(text) { window.bendrunner.post('AdEmpty', 'ReceiveRewardFromAndroid', text); }

  function build() {
    overlay = document.createElement('div');
    overlay.id = 'stand-in-advert';
    overlay.style.cssText = 'position:fixed;inset:0;z-index:1000;display:none;flex-direction:column;' +
      'align-items:center;justify-content:center;gap:18px;background:rgba(5,5,10,0.96);color:#fff;' +
      'font:20px sans-serif;touch-action:none;user-select:none';
    overlay.innerHTML =
      '<div style="background:#ffcc2e;color:#111;font-weight:bold;padding:4px 14px;border-radius:8px">AD</div>' +
      '<div class="title" style="font-size:32px"></div>' +
      '<div style="color:#8c94ad;font-size:15px;text-align:center;padding:0 20px">' +
      'stand-in advert of the default page host (web/page-host.js)</div>' +
      '<div class="count" style="font-size:40px;color:#ffcc2e"></div>' +
      '<div style="width:70%;max-width:420px;height:8px;background:rgba(255,255,255,0.2);border-radius:4px">' +
      '<div class="bar" style="width:0;height:100%;background:#ffcc2e;border-radius:4px"></div></div>' +
      '<button id="stand-in-advert-close" aria-label="close the advert" style="position:absolute;' +
      'top:calc(env(safe-area-inset-top,0px) + 16px);left:calc(env(safe-area-inset-left,0px) + 16px);' +
      'width:56px;height:56px;border-radius:28px;border:0;background:rgba(255,255,255,0.18);color:#fff;' +
      'font-size:34px">×</button>';
    title = overlay.querySelector('.title');
    count = overlay.querySelector('.count');
    bar = overlay.querySelector('.bar');
    overlay.querySelector('button').addEventListener('click', close);
    document.body.appendChild(overlay);
  }

  function show(video) {
    if (!overlay) build();
    var length = video ? kVideoSeconds : kInterstitialSeconds;
    showing = {video: video, left: length, length: length, last: performance.now()};
    title.textContent = video ? '激励视频' : '插屏广告';
    count.style.display = video ? 'block' : 'none';
    overlay.style.display = 'flex';
    requestAnimationFrame(tick);
  }

  function hide() {
    showing = null;
    if (overlay) overlay.style.display = 'none';
  }

  // Animation frames stop while the page is hidden, so only time in front counts down.
  function tick(now) {
    if (!showing) return;
    showing.left -= Math.min(0.1, Math.max(0, (now - showing.last) / 1000));
    showing.last = now;
    if (showing.left <= 0) {
      var video = showing.video;
      hide();
      if (video) answer('Reward');
      return;
    }
    count.textContent = String(Math.ceil(showing.left));
    bar.style.width = (100 * (1 - showing.left / showing.length)) + '%';
    requestAnimationFrame(tick);
  }

  function close() {
    var video = showing && showing.video;
    hide();
    if (video) answer('fail: closed before the end');
  }

  var enable = option('--host-enable-ad');
  window.bendrunnerHost = {
    platformName: option('--host-platform'),
    EnableAD: enable === undefined ? undefined : enable === 'true',
    call: function (method, text) {
      if (!live) return;
      if (method === 'ADShowReward') {
        // One video at a time, as a phone host.
        if (showing && showing.video) return answer('fail: a video is already playing');
        show(true);
      } else if (method === 'ADShowChaPing' && !showing) {
        show(false);
      }
    },
  };
})();
