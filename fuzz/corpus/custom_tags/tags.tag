/Red
+<font color="red">
-TagB
+</font>
/Two lines
+<div>
+<p>
-TagB
+</p>
+</div>
/ƒ\
+
-TagB
