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
  // Reads of descriptor 0 wait for a line from the page; other reads go to the in-memory files.
  fd_read__deps: ['$FS'],
  fd_read__sig: 'iiiii',
  fd_read: function (fd, iov, iovcnt, pnum) {
    var buffers = [];
    for (var i = 0; i < iovcnt; i++) {
      buffers.push({ at: HEAPU32[(iov >> 2) + 2 * i], size: HEAPU32[(iov >> 2) + 2 * i + 1] });
    }
    if (fd !== 0) {
      var stream = FS.getStream(fd);
      if (!stream) {
        return {{{ cDefine('EBADF') }}};
      }
      var total = 0;
      try {
        for (var b = 0; b < buffers.length; b++) {
          var got = FS.read(stream, HEAP8, buffers[b].at, buffers[b].size);
          total += got;
          if (got < buffers[b].size) {
            break;
          }
        }
      } catch (error) {
        if (!(error instanceof FS.ErrnoError)) {
          throw error;
        }
        return error.errno;
      }
      HEAPU32[pnum >> 2] = total;
      return 0;
    }
    var capacity = 0;
    for (var c = 0; c < buffers.length; c++) {
      capacity += buffers[c].size;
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
