"""Particle files of our own, in the emitter format the engine's particle
system reads, each with its texture beside it."""
import os
from xml.sax.saxutils import escape

from . import jewels
from .canvas import Canvas


def spark(scale, size=32):
    """A soft four-pointed spark: white, so that the file's colours tint it."""
    c = Canvas(size, size, scale)
    m = c.shape_mask("ellipse", size * 0.3, size * 0.3, size * 0.7, size * 0.7)
    c.glow(m, (255, 255, 255, 255), size * 0.08)
    jewels.twinkle(c, size / 2, size / 2, size * 0.48, 255)
    return c.image()


EMITTERS = {
    # The trail behind a magic jewel flying to its ring.
    "GameLayer/JewelParticle/MagicJewel/MagicJewel_Eff.plist": {
        "duration": -1, "maxParticles": 40, "particleLifespan": 0.5, "particleLifespanVariance": 0.15,
        "emitterType": 0, "angle": 90, "angleVariance": 180, "speed": 24, "speedVariance": 12,
        "gravityx": 0, "gravityy": 0, "sourcePositionVariancex": 6, "sourcePositionVariancey": 6,
        "startParticleSize": 16, "startParticleSizeVariance": 5, "finishParticleSize": 3,
        "startColorRed": 1.0, "startColorGreen": 0.55, "startColorBlue": 0.9, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.35, "startColorVarianceBlue": 0.1,
        "finishColorRed": 0.6, "finishColorGreen": 0.8, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
        "rotationStart": 0, "rotationStartVariance": 45, "rotationEnd": 90,
        "blendFuncSource": 770, "blendFuncDestination": 1,
    },
    # The gold shower over a new best record.
    "GameLayer/JewelParticle/jewelwork_eff/jewelwork2_eff.plist": {
        "duration": -1, "maxParticles": 90, "particleLifespan": 1.6, "particleLifespanVariance": 0.4,
        "emitterType": 0, "angle": 270, "angleVariance": 25, "speed": 150, "speedVariance": 60,
        "gravityx": 0, "gravityy": -110, "sourcePositionVariancex": 210, "sourcePositionVariancey": 10,
        "startParticleSize": 18, "startParticleSizeVariance": 6, "finishParticleSize": 6,
        "startColorRed": 1.0, "startColorGreen": 0.85, "startColorBlue": 0.35, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.15, "startColorVarianceBlue": 0.3,
        "finishColorRed": 1.0, "finishColorGreen": 0.6, "finishColorBlue": 0.2, "finishColorAlpha": 0.0,
        "rotationStart": 0, "rotationStartVariance": 90, "rotationEnd": 180, "rotationEndVariance": 90,
        "blendFuncSource": 770, "blendFuncDestination": 1,
    },
}


def write_all(out_dir, scale):
    written = []
    for path, settings in EMITTERS.items():
        stem = os.path.splitext(os.path.basename(path))[0]
        texture = stem + ".png"
        full = os.path.join(out_dir, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        spark(scale).save(os.path.join(os.path.dirname(full), texture), optimize=True)
        lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', '<dict>']
        for key in sorted(settings):
            v = settings[key]
            lines.append("    <key>%s</key>" % key)
            if isinstance(v, int):
                lines.append("    <integer>%d</integer>" % v)
            else:
                lines.append("    <real>%g</real>" % v)
        lines += ["    <key>textureFileName</key>", "    <string>%s</string>" % escape(texture), "</dict>",
                  "</plist>", ""]
        with open(full, "w", encoding="utf-8") as fh:
            fh.write("\n".join(lines))
        written.append(path)
    return written
