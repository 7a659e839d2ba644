"""The pieces of a Tiled JSON map that every map writer here shares: custom properties and objects
placed in world units (one unit a tile, y up from the map's bottom row)."""


def prop(name, value):
    return {"name": name, "type": "string", "value": str(value)}


def map_object(oid, cls, x, y, tile, height, props=None, name="", w=0, h=0, layer="Objects"):
    """An object of class `cls` centred at world (x, y) on a map `height` tiles high; a point when it has
    no size."""
    o = {"layer": layer, "id": oid, "name": name, "type": cls, "rotation": 0, "visible": True,
         "x": x * tile - w * tile / 2, "y": (height - y) * tile - h * tile / 2, "width": w * tile,
         "height": h * tile}
    if w == 0 and h == 0:
        o["point"] = True
        o["x"], o["y"] = x * tile, (height - y) * tile
    if props:
        o["properties"] = [prop(k, v) for k, v in props.items()]
    return o
