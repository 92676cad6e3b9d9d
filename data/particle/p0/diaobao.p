name: flash
- Delay -
active: false
- Duration -
lowMin: 20
lowMax: 20
- Count -
min: 0
max: 1
- Emission -
lowMin: 0
lowMax: 0
highMin: 0
highMax: 0
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 200
lowMax: 200
highMin: 200
highMax: 200
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life Offset -
active: false
- X Offset -
active: false
- Y Offset -
active: false
- Spawn Shape -
shape: point
- Spawn Width -
lowMin: 0
lowMax: 0
highMin: 0
highMax: 0
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Spawn Height -
lowMin: 0
lowMax: 0
highMin: 0
highMax: 0
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Scale -
lowMin: 30
lowMax: 30
highMin: 50
highMax: 50
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Velocity -
active: false
- Angle -
active: true
lowMin: 0
lowMax: 360
highMin: 0
highMax: 360
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Rotation -
active: false
- Wind -
active: false
- Gravity -
active: false
- Tint -
colorsCount: 3
colors0: 1
colors1: 0.8
colors2: 0.2
timelineCount: 1
timeline0: 0
- Transparency -
lowMin: 0
lowMax: 0
highMin: 1
highMax: 1
relative: false
scalingCount: 2
scaling0: 1
scaling1: 0
timelineCount: 2
timeline0: 0
timeline1: 1
- Options -
attached: false
continuous: false
aligned: false
additive: true
behind: false
- Image Path -
flare.png


name: sparks
- Delay -
active: false
- Duration -
lowMin: 60
lowMax: 60
- Count -
min: 0
max: 21
- Emission -
lowMin: 266.6667
lowMax: 266.6667
highMin: 266.6667
highMax: 266.6667
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 250
lowMax: 450
highMin: 250
highMax: 450
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life Offset -
active: false
- X Offset -
active: false
- Y Offset -
active: false
- Spawn Shape -
shape: point
- Spawn Width -
lowMin: 0
lowMax: 0
highMin: 0
highMax: 0
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Spawn Height -
lowMin: 0
lowMax: 0
highMin: 0
highMax: 0
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Scale -
lowMin: 8
lowMax: 12
highMin: 2
highMax: 2
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Velocity -
active: true
lowMin: 60
lowMax: 140
highMin: 0
highMax: 0
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Angle -
active: true
lowMin: 0
lowMax: 360
highMin: 0
highMax: 360
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Rotation -
active: false
- Wind -
active: false
- Gravity -
active: false
- Tint -
colorsCount: 6
colors0: 1
colors1: 1
colors2: 1
colors3: 1
colors4: 0.8
colors5: 0.2
timelineCount: 2
timeline0: 0
timeline1: 1
- Transparency -
lowMin: 0
lowMax: 0
highMin: 1
highMax: 1
relative: false
scalingCount: 3
scaling0: 1
scaling1: 1
scaling2: 0
timelineCount: 3
timeline0: 0
timeline1: 0.6
timeline2: 1
- Options -
attached: false
continuous: false
aligned: false
additive: true
behind: false
- Image Path -
star.png
