 1 
 0 
 1 
 5100 
 5 
 1000 
 1000 
 0 
-1000 
Monthly wagesJane
 0 
 0 
 0 
 6000 
 0 
 0 
-1 
