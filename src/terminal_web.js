// The page's side of the console services, linked into the program with
// --js-library. The program's module is given a `terminal` object by the page
// (see web/page.js) with:
//   read(capacity, deliver): calls deliver(bytes) with at most capacity bytes of
//     the next typed line, its line end included, or with no bytes at the end of
//     input; what does not fit stays for the next read, as on a terminal;
//   awaitKey(done): calls done() after one key, the result having been printed.
// Both may answer at once, from input typed ahead. The program sleeps through
// the wait with Asyncify, so main runs straight through as elsewhere.
mergeInto(LibraryManager.library, {
  // Reads of descriptor 0 wait for a line from the page; others are Emscripten's own, as its fd_read does them.
  fd_read__deps: ['$FS', '$SYSCALLS'],
  fd_read__sig: 'iiiii',
  fd_read: function (fd, iov, iovcnt, pnum) {
    if (fd !== 0) {
      try {
        HEAPU32[pnum >> 2] = SYSCALLS.doReadv(SYSCALLS.getStreamFromFD(fd), iov, iovcnt);
        return 0;
      } catch (error) {
        if (!(error instanceof FS.ErrnoError)) {
          throw error;
        }
        return error.errno;
      }
    }
    var buffers = [];
    var capacity = 0;
    for (var i = 0; i < iovcnt; i++) {
      buffers.push({ at: HEAPU32[(iov >> 2) + 2 * i], size: HEAPU32[(iov >> 2) + 2 * i + 1] });
      capacity += buffers[i].size;
    }
    return Asyncify.handleSleep(function (wakeUp) {
      Module['terminal'].read(capacity, function (bytes) {
        var used = 0;
        for (var b = 0; b < buffers.length && used < bytes.length; b++) {
          var part = bytes.subarray(used, used + buffers[b].size);
          HEAPU8.set(part, buffers[b].at);
          used += part.length;
        }
        HEAPU32[pnum >> 2] = used;
        wakeUp(0);
      });
    });
  },

  arbminim_wait_for_key__sig: 'v',
  arbminim_wait_for_key: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['terminal'].awaitKey(function () {
        wakeUp(0);
      });
    });
  },
});
