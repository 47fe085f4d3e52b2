// Runs inside the game's script before the game starts (a second --pre-js beside pre.js):
// what makes the page behave as a phone game. The notch's safe-area insets for the game's
// UI, the page's visibility as the host's lifecycle, and bendrunner.post, the one way the
// page host (web/page-host.js) answers the game.

// env(safe-area-inset-*) in CSS pixels, measured on a hidden probe whenever the page's
// shape may have changed; the game reads Module.safeAreaInsets ([top, right, bottom, left]).
(function () {
  var probe = null;
  function measure() {
    if (!document.body) return;
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) ' +
        'env(safe-area-inset-left,0px)';
      document.body.appendChild(probe);
    }
    var s = getComputedStyle(probe);
    Module['safeAreaInsets'] = [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(function (v) {
      return parseFloat(v) || 0;
    });
  }
  measure();
  window.addEventListener('resize', measure);
  window.addEventListener('orientationchange', measure);
  if (screen.orientation) screen.orientation.addEventListener('change', measure);
  // Some browsers change the insets without a resize (entering fullscreen, a bar sliding in).
  setInterval(measure, 1000);
})();

// Hidden and shown again, as the host's "background" and "foreground": the game pauses a
// run in progress and holds its sound, as on a phone when the player switches apps.
(function () {
  var reported = true;  // the game starts in front
  function report() {
    var front = document.visibilityState !== 'hidden';
    if (front === reported || !Module['calledRun']) return;
    reported = front;
    Module['_bendrunner_lifecycle'](front ? 1 : 0);
  }
  document.addEventListener('visibilitychange', report);
  window.addEventListener('pagehide', report);
  window.addEventListener('pageshow', report);
  // A page opened hidden (a background tab) reports as soon as the game runs.
  Module['postRun'] = (Module['postRun'] || []).concat(report);
})();

// The page host's answers: bendrunner.post(object, operation, text). Each becomes a host
// message in the game's queue, checked and delivered at the start of a frame like any other
// host's; what the game does not take it refuses with a line on the console. Messages sent
// before the game runs wait for it.
(function () {
  // Over this the game refuses a message anyway; cut here so a runaway text cannot
  // exhaust the stack it is copied onto, and still too long to be taken.
  var longest = 4096;
  var waiting = [];
  function text(v) { return String(v === undefined || v === null ? '' : v).slice(0, longest); }
  function send(m) { ccall('bendrunner_post', null, ['string', 'string', 'string'], m); }
  window.bendrunner = window.bendrunner || {};
  window.bendrunner.post = function (object, operation, argument) {
    var m = [text(object), text(operation), text(argument)];
    if (Module['calledRun']) send(m);
    else waiting.push(m);
  };
  Module['postRun'] = (Module['postRun'] || []).concat(function () {
    waiting.splice(0).forEach(send);
  });
})();
