name: burst0
- Delay -
active: true
lowMin: 300
lowMax: 300
- Duration -
lowMin: 60
lowMax: 60
- Count -
min: 0
max: 50
- Emission -
lowMin: 800
lowMax: 800
highMin: 800
highMax: 800
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 700
lowMax: 1100
highMin: 700
highMax: 1100
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life Offset -
active: false
- X Offset -
active: true
lowMin: -120
lowMax: -120
highMin: -120
highMax: -120
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Y Offset -
active: true
lowMin: 80
lowMax: 80
highMin: 80
highMax: 80
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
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
lowMin: 12
lowMax: 16
highMin: 3
highMax: 3
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Velocity -
active: true
lowMin: 120
lowMax: 240
highMin: 10
highMax: 10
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
active: true
lowMin: 0
lowMax: 0
highMin: 270
highMax: 270
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Wind -
active: false
- Gravity -
active: true
lowMin: -60
lowMax: -60
highMin: -60
highMax: -60
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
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


name: burst1
- Delay -
active: true
lowMin: 900
lowMax: 900
- Duration -
lowMin: 60
lowMax: 60
- Count -
min: 0
max: 50
- Emission -
lowMin: 800
lowMax: 800
highMin: 800
highMax: 800
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 700
lowMax: 1100
highMin: 700
highMax: 1100
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life Offset -
active: false
- X Offset -
active: true
lowMin: 110
lowMax: 110
highMin: 110
highMax: 110
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Y Offset -
active: true
lowMin: 140
lowMax: 140
highMin: 140
highMax: 140
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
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
lowMin: 12
lowMax: 16
highMin: 3
highMax: 3
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Velocity -
active: true
lowMin: 120
lowMax: 240
highMin: 10
highMax: 10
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
active: true
lowMin: 0
lowMax: 0
highMin: 270
highMax: 270
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Wind -
active: false
- Gravity -
active: true
lowMin: -60
lowMax: -60
highMin: -60
highMax: -60
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Tint -
colorsCount: 6
colors0: 1
colors1: 1
colors2: 1
colors3: 0.3
colors4: 1
colors5: 1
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


name: burst2
- Delay -
active: true
lowMin: 1500
lowMax: 1500
- Duration -
lowMin: 60
lowMax: 60
- Count -
min: 0
max: 50
- Emission -
lowMin: 800
lowMax: 800
highMin: 800
highMax: 800
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 700
lowMax: 1100
highMin: 700
highMax: 1100
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life Offset -
active: false
- X Offset -
active: true
lowMin: 0
lowMax: 0
highMin: 0
highMax: 0
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Y Offset -
active: true
lowMin: 220
lowMax: 220
highMin: 220
highMax: 220
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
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
lowMin: 12
lowMax: 16
highMin: 3
highMax: 3
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Velocity -
active: true
lowMin: 120
lowMax: 240
highMin: 10
highMax: 10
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
active: true
lowMin: 0
lowMax: 0
highMin: 270
highMax: 270
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Wind -
active: false
- Gravity -
active: true
lowMin: -60
lowMax: -60
highMin: -60
highMax: -60
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Tint -
colorsCount: 6
colors0: 1
colors1: 1
colors2: 1
colors3: 1
colors4: 0.4
colors5: 0.8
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


name: burst3
- Delay -
active: true
lowMin: 2100
lowMax: 2100
- Duration -
lowMin: 60
lowMax: 60
- Count -
min: 0
max: 50
- Emission -
lowMin: 800
lowMax: 800
highMin: 800
highMax: 800
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 700
lowMax: 1100
highMin: 700
highMax: 1100
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life Offset -
active: false
- X Offset -
active: true
lowMin: -60
lowMax: -60
highMin: -60
highMax: -60
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Y Offset -
active: true
lowMin: 20
lowMax: 20
highMin: 20
highMax: 20
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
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
lowMin: 12
lowMax: 16
highMin: 3
highMax: 3
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Velocity -
active: true
lowMin: 120
lowMax: 240
highMin: 10
highMax: 10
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
active: true
lowMin: 0
lowMax: 0
highMin: 270
highMax: 270
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Wind -
active: false
- Gravity -
active: true
lowMin: -60
lowMax: -60
highMin: -60
highMax: -60
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Tint -
colorsCount: 6
colors0: 1
colors1: 1
colors2: 1
colors3: 0.35
colors4: 1
colors5: 0.4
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
lowMin: 1200
lowMax: 1200
highMin: 1200
highMax: 1200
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
lowMin: 180
lowMax: 180
highMin: 300
highMax: 300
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
