// SDL asks WebGL whether a framebuffer is complete each time it starts drawing into a texture
// (the game's canvas and its layer, every painted frame). In a browser that question is a round
// trip to the GPU process, which first finishes all the drawing queued so far: the frame waits
// for the GPU instead of running beside it. The answer only changes with what is attached, so
// the answer "complete" for a framebuffer with a given texture attached is remembered until that
// texture is given new storage or deleted (or a renderbuffer comes into play).
(function () {
  for (const Context of [self.WebGLRenderingContext, self.WebGL2RenderingContext]) {
    if (!Context) continue;
    const p = Context.prototype;
    const check = p.checkFramebufferStatus;
    // Per context: the framebuffer bound to each target, what is attached to each framebuffer
    // now, the complete ones seen (by framebuffer, then by texture), and the texture bound to
    // each unit and target.
    const state = (gl) => gl.__quornaFramebuffers || (gl.__quornaFramebuffers = {
      bound: new Map(), attached: new Map(), complete: new Map(), textures: new Map(),
      unit: Context.TEXTURE0});
    const wrap = (name, before) => {
      const call = p[name];
      if (call) {
        p[name] = function () {
          before(state(this), arguments);
          return call.apply(this, arguments);
        };
      }
    };
    const forget = (s) => {
      s.attached.clear();
      s.complete.clear();
    };
    wrap('bindFramebuffer', (s, a) => {
      const target = a[0], fb = a[1];
      s.bound.set(target, fb);
      // FRAMEBUFFER binds the draw and the read framebuffer alike.
      if (target === Context.FRAMEBUFFER && Context.READ_FRAMEBUFFER) {
        s.bound.set(Context.READ_FRAMEBUFFER, fb);
        s.bound.set(Context.DRAW_FRAMEBUFFER, fb);
      }
    });
    wrap('framebufferTexture2D', (s, a) => {
      const fb = s.bound.get(a[0]);
      if (fb) s.attached.set(fb, {attachment: a[1], textarget: a[2], texture: a[3], level: a[4]});
    });
    // A texture given new storage or deleted takes its answers along; the rest is rare and
    // forgets everything.
    const textureGone = (s, texture) => {
      s.complete.forEach((seen) => seen.delete(texture));
      s.attached.forEach((now, fb) => {
        if (now.texture === texture) s.attached.delete(fb);
      });
    };
    wrap('activeTexture', (s, a) => {
      s.unit = a[0];
    });
    wrap('bindTexture', (s, a) => s.textures.set(s.unit + ':' + a[0], a[1]));
    const cubeFace = (target) => target >= Context.TEXTURE_CUBE_MAP_POSITIVE_X &&
                                 target <= Context.TEXTURE_CUBE_MAP_NEGATIVE_Z;
    const redefined = (s, a) => {
      const target = a[0];
      const bindTarget = cubeFace(target) ? Context.TEXTURE_CUBE_MAP : target;
      const texture = s.textures.get(s.unit + ':' + bindTarget);
      if (texture) textureGone(s, texture);
      else forget(s);
    };
    for (const name of ['texImage2D', 'texImage3D', 'texStorage2D', 'texStorage3D',
                        'copyTexImage2D']) {
      wrap(name, redefined);
    }
    wrap('deleteTexture', (s, a) => textureGone(s, a[0]));
    for (const name of ['framebufferRenderbuffer', 'framebufferTextureLayer', 'deleteFramebuffer',
                        'renderbufferStorage', 'renderbufferStorageMultisample',
                        'deleteRenderbuffer']) {
      wrap(name, forget);
    }
    const same = (a, b) => a.attachment === b.attachment && a.textarget === b.textarget &&
                           a.level === b.level;
    p.checkFramebufferStatus = function (target) {
      const s = state(this);
      const fb = s.bound.get(target);
      // The page's own framebuffer, or one set up another way, is always asked.
      const now = fb && s.attached.get(fb);
      if (!now || !now.texture) return check.call(this, target);
      const seen = s.complete.get(fb);
      const known = seen && seen.get(now.texture);
      if (known && same(known, now)) return this.FRAMEBUFFER_COMPLETE;
      const status = check.call(this, target);
      if (status === this.FRAMEBUFFER_COMPLETE) {
        if (!seen) s.complete.set(fb, new Map([[now.texture, now]]));
        else seen.set(now.texture, now);
      }
      return status;
    };
  }
})();
